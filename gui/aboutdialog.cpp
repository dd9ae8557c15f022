#include "gui/aboutdialog.h"

#include "config/catalogue.h"
#include "config/serviceaddresses.h"
#include "gui/desktopopener.h"
#include "gui/iconsetter.h"
#include "tarvelversion.h"

#include <QEvent>
#include <QLabel>
#include <QPair>
#include <QVector>
#include <QVersionNumber>
#include <algorithm>
#include <limits>

namespace {

// The mascot's size in the form.
constexpr int FULL_MASCOT_SIZE = 256;

} // namespace

QString aboutTitle(const QString &version)
{
    const QVersionNumber number = QVersionNumber::fromString(version);
    return QStringLiteral("Tarvel v%1.%2 Closed Beta").arg(number.majorVersion()).arg(number.minorVersion());
}

AboutDialog::AboutDialog(const Config &activeconfig, const ServiceAddresses &serviceAddresses)
    : openLink([](const QUrl &address) { (void)openWithDesktop(address); })
    , addresses(serviceAddresses)
{
    setupUi(this);
    for (QLabel *egg : {label_2, label_3, label_4, label_5, label})
        formPlaces.insert(egg, egg->geometry());
    stackedEggs->installEventFilter(this);
    // Links go through openLink, which learns whether a browser took them.
    lblAbout->setOpenExternalLinks(false);
    connect(lblAbout, &QLabel::linkActivated, this, [this](const QString &link) { openLink(QUrl(link)); });
    setLanguage(activeconfig.language);
    setIcon(this);
    connect(btnMascot, &QPushButton::clicked, this, &AboutDialog::nya);
}

void AboutDialog::setLanguage(Language language)
{
    installCatalogue(translator, QStringLiteral("about"), language);
    retranslateUi(this);
    showBuildVersionInTitle();
    insertAddresses();
    placeEggs();
}

void AboutDialog::nya()
{
    stackedEggs->setCurrentIndex((stackedEggs->currentIndex() + 1) % stackedEggs->count());
}

void AboutDialog::fitMascotInto(const QSize &room)
{
    const QSize minimum = minimumSize().expandedTo(minimumSizeHint());
    if (minimum.width() <= room.width() && minimum.height() <= room.height())
        return;
    btnMascot->setIconSize(btnMascot->iconSize() / 2);
    placeEggs();
    // The form's minimum was made for the large mascot.
    setMinimumSize(minimum.boundedTo(room));
}

void AboutDialog::placeEggs()
{
    // The form's places were made for the large mascot, whose column is wide
    // enough for all of them; a smaller one has them in proportion. Once the
    // page has its size, each text is kept whole inside it: a sentence that
    // needs more lines than there is room for takes the page's width.
    const bool laidOut = stackedEggs->testAttribute(Qt::WA_Resized);
    const int pageWidth = laidOut ? stackedEggs->width() : std::max(btnMascot->sizeHint().width(), 1);
    const int pageHeight = laidOut ? stackedEggs->height() : std::numeric_limits<int>::max();
    const double scale = btnMascot->iconSize().width() / double(FULL_MASCOT_SIZE);
    int bottom = 0;
    for (auto place = formPlaces.cbegin(); place != formPlaces.cend(); ++place) {
        QLabel *egg = place.key();
        const QRect form = place.value();
        const int y = int(form.y() * scale + 0.5);
        // A sentence keeps the form's width and wraps; a word needs its own.
        const int wanted = egg->wordWrap() ? form.width() : std::max(form.width(), egg->sizeHint().width());
        int width = std::min(wanted, pageWidth);
        int height = egg->wordWrap() ? std::max(form.height(), egg->heightForWidth(width)) : form.height();
        if (egg->wordWrap() && y + height > pageHeight) {
            width = pageWidth;
            height = std::max(form.height(), egg->heightForWidth(width));
        }
        const int x = std::max(0, std::min(int(form.x() * scale + 0.5), pageWidth - width));
        egg->setGeometry(x, std::max(0, std::min(y, pageHeight - height)), width, height);
        bottom = std::max(bottom, y + height);
    }
    // The small mascot leaves room below it: the page takes all its texts'
    // lines. The large one keeps the form's minimum, made for its texts.
    if (scale < 1.0)
        stackedEggs->setMinimumHeight(bottom);
}

bool AboutDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == stackedEggs && event->type() == QEvent::Resize)
        placeEggs();
    return QDialog::eventFilter(watched, event);
}

void AboutDialog::showBuildVersionInTitle()
{
    lblTitle->setText(aboutTitle(QStringLiteral(TARVEL_VERSION)));
}

void AboutDialog::insertAddresses()
{
    // The addresses live only in ServiceAddresses; the translatable text names
    // them, so a translation can neither break nor outdate a link.
    const QVector<QPair<QString, QString>> fields = {
        {QStringLiteral("{vernamArticleGerman}"), addresses.vernamArticleGerman.toString(QUrl::FullyEncoded)},
        {QStringLiteral("{vernamArticleEnglish}"), addresses.vernamArticleEnglish.toString(QUrl::FullyEncoded)},
        {QStringLiteral("{otpArticleGerman}"), addresses.otpArticleGerman.toString(QUrl::FullyEncoded)},
        {QStringLiteral("{otpArticleEnglish}"), addresses.otpArticleEnglish.toString(QUrl::FullyEncoded)},
        {QStringLiteral("{sourceRepository}"), addresses.sourceRepository.toString(QUrl::FullyEncoded)},
        {QStringLiteral("{projectPageGerman}"), addresses.projectPageGerman.toString(QUrl::FullyEncoded)},
        {QStringLiteral("{projectPageEnglish}"), addresses.projectPageEnglish.toString(QUrl::FullyEncoded)},
        {QStringLiteral("{donationPage}"), addresses.donationPage.toString(QUrl::FullyEncoded)},
        {QStringLiteral("{licence}"), addresses.licence.toString(QUrl::FullyEncoded)},
        {QStringLiteral("{contactAddress}"), addresses.contactAddress},
    };
    QString text = lblAbout->text();
    for (const auto &field : fields)
        text.replace(field.first, field.second.toHtmlEscaped());
    lblAbout->setText(text);
}
