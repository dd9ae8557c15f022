#include "gui/aboutdialog.h"

#include "config/catalogue.h"
#include "config/serviceaddresses.h"
#include "gui/desktopopener.h"
#include "gui/iconsetter.h"
#include "tarvelversion.h"

#include <QPair>
#include <QVector>
#include <QVersionNumber>
#include <algorithm>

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
    showMascotSentenceWhole();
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
    // The form's minimum was made for the large mascot.
    setMinimumSize(minimum.boundedTo(room));
}

void AboutDialog::showMascotSentenceWhole()
{
    // The label's fixed place leaves room for the English sentence only; the
    // German one wraps onto a line more.
    label->resize(label->width(), std::max(label->height(), label->heightForWidth(label->width())));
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
