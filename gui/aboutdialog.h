#pragma once

#include "config/config.h"
#include "config/serviceaddresses.h"
#include "ui_about.h"

#include <QDialog>
#include <QHash>
#include <QRect>
#include <QTranslator>
#include <QUrl>
#include <functional>

// The About dialog's title for a Tarvel version ("0.5.0"): it names major and minor
// version only, so "Tarvel v0.5 Closed Beta" serves every 0.5 release.
QString aboutTitle(const QString &version);

// The About dialog: title, the mascot with its little game of texts, and the About
// text with the project's links. Created for one opening and run with exec().
class AboutDialog : public QDialog, public Ui_Dialog
{
    Q_OBJECT

public:
    // The About text links the addresses given.
    AboutDialog(const Config &activeconfig, const ServiceAddresses &addresses);

    // Where a click on a link of the About text goes: to the browser by
    // default; the main window shows the address when no browser opens it.
    std::function<void(const QUrl &)> openLink;

    // Where the dialog's minimum does not fit room (a small screen at a large
    // scale), the mascot is shown at half its size, leaving the About text the
    // width it needs.
    void fitMascotInto(const QSize &room);

    // Swaps in this dialog's catalogue for the language and retranslates the form.
    void setLanguage(Language language);

public slots:
    // Shows the next page of the mascot's game, back to the empty page after the last.
    void nya();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The form's title is the catalogues' key and names the version it was written
    // for; the title shown names this build's version.
    void showBuildVersionInTitle();

    // Places the mascot's texts below it, each whole inside its page: where
    // the form has them for the large mascot, in proportion for a smaller
    // one, and the closing sentence tall enough for its wrapped lines.
    void placeEggs();

    // Fills the About text's "{field}" placeholders with the dialog's addresses.
    void insertAddresses();

    ServiceAddresses addresses;
    QHash<QLabel *, QRect> formPlaces; // of the mascot's texts, as the form has them
    QTranslator translator; // removes itself from the application when the dialog goes
};
