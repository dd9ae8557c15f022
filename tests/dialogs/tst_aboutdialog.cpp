/*
 * Qt Test cases for the About dialog, each building its own dialog from configFor(language) and a
 * set of service addresses. They check its texts, its title's version, the targets of its links,
 * the form's properties, its size limits and window icon, how the mascot shrinks for a small room,
 * the mascot's page game, and how long its translator stays installed. The HomeFixture and the
 * resources are set up once for the whole run. Every dialog is a local, so cleanup can require
 * that no top-level widget outlives a test.
 */
#include "config/serviceaddresses.h"
#include "gui/aboutdialog.h"
#include "gui/resources.h"
#include "tests/support/homefixture.h"
#include "tests/support/testconfig.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

// These declarations let Language and ServiceAddresses serve as data columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(ServiceAddresses)

namespace {

// Addresses unlike the built-in ones, so a link to a built-in address shows.
ServiceAddresses handedInAddresses()
{
    // Fields not overwritten below keep their built-in values; only the addresses that appear in
    // the dialog's links and contact text differ.
    ServiceAddresses addresses = builtInServiceAddresses();
    const auto page
        = [](const char *name) { return QUrl(QStringLiteral("https://pages.test/") + QLatin1String(name)); };
    addresses.contactAddress = QStringLiteral("bugs@tarvel.example");
    addresses.projectPageGerman = page("de");
    addresses.projectPageEnglish = page("en");
    addresses.sourceRepository = page("source");
    addresses.donationPage = page("donate");
    addresses.otpArticleGerman = page("otp-de");
    addresses.otpArticleEnglish = page("otp-en");
    addresses.licence = page("licence");
    addresses.vernamArticleGerman = page("vernam-de");
    addresses.vernamArticleEnglish = page("vernam-en");
    return addresses;
}

} // namespace

class TestAboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void texts_data();
    void texts();
    void titleNamesMajorAndMinorVersion_data();
    void titleNamesMajorAndMinorVersion();
    void links_data();
    void links();
    void form();
    void sizeLimits();
    void windowIcon();
    void mascotYieldsOnSmallScreens_data();
    void mascotYieldsOnSmallScreens();
    void mascotTextsShowWhole_data();
    void mascotTextsShowWhole();
    void mascotGame();
    void translatorLivesWithDialog();

private:
    HomeFixture home; // for the whole run
};

void TestAboutDialog::initTestCase()
{
    // An invalid home fails the whole run before any dialog is built; resources are registered
    // once, ahead of every test.
    QVERIFY(home.isValid());
    registerResources();
}

void TestAboutDialog::cleanup()
{
    // Runs after each test function: a dialog that is still alive or shown as a top-level window
    // fails the test here.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestAboutDialog::texts_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("windowTitle");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("firstWords");

    QTest::newRow("German") << Language::GERMAN << QStringLiteral("\u00dcber Tarvel")
                            << QStringLiteral("...Katzen k\u00f6nnen sehr verschwiegen sein, nya!")
                            << QStringLiteral("Danke, dass du Tarvel benutzt!");
    QTest::newRow("English") << Language::ENGLISH << QStringLiteral("About Tarvel")
                             << QStringLiteral("...cats can be very secretive, nya!")
                             << QStringLiteral("Thank you for using Tarvel!");
}

void TestAboutDialog::texts()
{
    QFETCH(Language, language);
    QFETCH(QString, windowTitle);
    QFETCH(QString, secret);
    QFETCH(QString, firstWords);

    AboutDialog dialog(configFor(language), builtInServiceAddresses());
    QCOMPARE(dialog.windowTitle(), windowTitle);
    // The title follows the project's version, whatever version the form was written for.
    QCOMPARE(dialog.lblTitle->text(), QStringLiteral("Tarvel v" TARVEL_PROJECT_MAJOR_MINOR " Closed Beta"));
    // All four of these labels hold the same short text in both languages.
    for (const QLabel *nya : {dialog.label_2, dialog.label_3, dialog.label_4, dialog.label_5})
        QCOMPARE(nya->text(), QStringLiteral("nya!"));
    QCOMPARE(dialog.label->text(), secret);
    // The German sentence was once cut off before its "nya!".
    QVERIFY(dialog.label->height() >= dialog.label->heightForWidth(dialog.label->width()));
    // Besides fitting its wrapped text, the label keeps a fixed floor of 31 pixels of height.
    QVERIFY(dialog.label->height() >= 31);
    // Only the opening words are compared, because lblAbout holds the whole rich text.
    QVERIFY(dialog.lblAbout->text().contains(firstWords));
}

void TestAboutDialog::titleNamesMajorAndMinorVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("title");
    const QString beta05 = QStringLiteral("Tarvel v0.5 Closed Beta");
    // Only major and minor count: 0.5.0, 0.5.12 and a bare 0.5 all give v0.5, and 1.10.2 keeps its
    // two-digit minor as v1.10.
    QTest::newRow("0.5.0") << QStringLiteral("0.5.0") << beta05;
    QTest::newRow("0.5.12") << QStringLiteral("0.5.12") << beta05;
    QTest::newRow("0.5") << QStringLiteral("0.5") << beta05;
    QTest::newRow("0.6.0") << QStringLiteral("0.6.0") << QStringLiteral("Tarvel v0.6 Closed Beta");
    QTest::newRow("1.10.2") << QStringLiteral("1.10.2") << QStringLiteral("Tarvel v1.10 Closed Beta");
}

// Every 0.5 release keeps the form's title character for character.
void TestAboutDialog::titleNamesMajorAndMinorVersion()
{
    QFETCH(QString, version);
    QFETCH(QString, title);
    QCOMPARE(aboutTitle(version), title);
}

void TestAboutDialog::links_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<ServiceAddresses>("addresses");
    QTest::addColumn<QStringList>("targets");

    // Adds one German row and one English row per address set; targets are listed in the order the
    // links appear in the text, since QCOMPARE compares the lists element by element.
    const auto rows = [](const char *name, const ServiceAddresses &addresses) {
        // The contact address is expected as a mailto: link, not as a bare address.
        const QString mail = QStringLiteral("mailto:") + addresses.contactAddress;
        QTest::addRow("German, %s", name)
            << Language::GERMAN << addresses
            << QStringList {addresses.vernamArticleGerman.toString(), addresses.otpArticleGerman.toString(),
                   addresses.sourceRepository.toString(), addresses.projectPageGerman.toString(),
                   addresses.donationPage.toString(), mail, addresses.licence.toString()};
        QTest::addRow("English, %s", name)
            << Language::ENGLISH << addresses
            << QStringList {addresses.vernamArticleEnglish.toString(), addresses.otpArticleEnglish.toString(),
                   addresses.sourceRepository.toString(), addresses.projectPageEnglish.toString(),
                   addresses.donationPage.toString(), mail, addresses.licence.toString()};
    };
    rows("built-in addresses", builtInServiceAddresses());
    // Two address sets times two languages make four rows.
    rows("addresses handed in", handedInAddresses());
}

// Eight paragraphs; the links of paragraphs 1 to 7 lead to the dialog's addresses.
void TestAboutDialog::links()
{
    QFETCH(Language, language);
    QFETCH(ServiceAddresses, addresses);
    QFETCH(QStringList, targets);

    AboutDialog dialog(configFor(language), addresses);
    const QString text = dialog.lblAbout->text();
    // The count of this paragraph style must be exactly 8, so a missing or extra paragraph fails.
    QCOMPARE(text.count(QStringLiteral("<p style=\" margin-top:12px; margin-bottom:12px;")), 8);
    QVERIFY(text.contains(QStringLiteral("font-family:'Noto Sans'; font-size:9pt;")));
    // Any leftover {word} placeholder, such as one a substitution missed, matches this pattern and
    // fails the test.
    QVERIFY(!text.contains(QRegularExpression(QStringLiteral("\\{[A-Za-z]+\\}"))));

    QStringList found;
    // Only anchors with the underlined blue span are counted; group 1 captures the href value.
    const QRegularExpression href(QStringLiteral("<a href=\"([^\"]*)\"><span style=\" text-decoration: underline; "
                                                 "color:#0000ff;\">"));
    // globalMatch yields matches in text order, so found lists the targets as they appear.
    for (auto it = href.globalMatch(text); it.hasNext();)
        found << it.next().captured(1);
    QCOMPARE(found, targets);
}

void TestAboutDialog::form()
{
    AboutDialog dialog(configFor(Language::GERMAN), builtInServiceAddresses());
    QCOMPARE(dialog.objectName(), QStringLiteral("Dialog"));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QVERIFY(!dialog.parentWidget());
    QCOMPARE(dialog.lblTitle->font().pointSize(), 22);
    QCOMPARE(dialog.lblTitle->textFormat(), Qt::RichText);
    QCOMPARE(dialog.lblTitle->alignment(), Qt::AlignCenter);
    QVERIFY(dialog.btnMascot->text().isEmpty());
    QCOMPARE(dialog.btnMascot->iconSize(), QSize(256, 256));
    QVERIFY(dialog.btnMascot->isFlat());
    QVERIFY(!dialog.btnMascot->autoDefault());
    // The icon must provide a real 256-pixel pixmap, not just be scaled to that size.
    QVERIFY(dialog.btnMascot->icon().availableSizes().contains(QSize(256, 256)));
    QCOMPARE(dialog.lblAbout->textFormat(), Qt::RichText);
    QCOMPARE(dialog.lblAbout->alignment(), Qt::AlignJustify | Qt::AlignTop);
    QVERIFY(dialog.lblAbout->wordWrap());
    // Links go to openLink, which learns whether a browser took them.
    QVERIFY(!dialog.lblAbout->openExternalLinks());
    // Six pages: the page-game test depends on this count.
    QCOMPARE(dialog.stackedEggs->count(), 6);
    QCOMPARE(dialog.label->pos(), QPoint(70, 10));
    QCOMPARE(dialog.label->width(), 151);
    QCOMPARE(dialog.label_3->geometry(), QRect(200, 10, 54, 17));
}

void TestAboutDialog::sizeLimits()
{
    AboutDialog dialog(configFor(Language::ENGLISH), builtInServiceAddresses());
    // The dialog opens at 771x376 but may be resized down to 768x376 and up to 2000x2000, as the
    // two resizes below show.
    QCOMPARE(dialog.size(), QSize(771, 376));
    QCOMPARE(dialog.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(dialog.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    dialog.resize(100, 100);
    // 100x100 is clamped up to the minimum of 768x376.
    QCOMPARE(dialog.size(), QSize(768, 376));
    dialog.resize(5000, 5000);
    // 5000x5000 is clamped down to the maximum of 2000x2000.
    QCOMPARE(dialog.size(), QSize(2000, 2000));
}

void TestAboutDialog::mascotYieldsOnSmallScreens_data()
{
    // room is the space available to the dialog; mascot is the expected icon side in pixels.
    QTest::addColumn<QSize>("room");
    QTest::addColumn<int>("mascot");
    QTest::newRow("1x") << QSize(1358, 695) << 256;
    // The bound is inclusive: a room of exactly 768x376 still keeps the full 256-pixel mascot.
    QTest::newRow("exactly the minimum") << QSize(768, 376) << 256;
    // 675x351 is below the dialog's 768x376 minimum, so the mascot drops to 128.
    QTest::newRow("1366x768 at 2x") << QSize(675, 351) << 128;
}

// The About dialog on a laptop screen at 2x was wider than the screen.
void TestAboutDialog::mascotYieldsOnSmallScreens()
{
    QFETCH(QSize, room);
    QFETCH(int, mascot);
    AboutDialog dialog(configFor(Language::GERMAN), builtInServiceAddresses());
    dialog.fitMascotInto(room);
    QCOMPARE(dialog.btnMascot->iconSize(), QSize(mascot, mascot));
    // For rooms at or above 768x376 this caps the minimum size at the room; smaller rooms are
    // checked by actually showing the dialog below.
    QVERIFY(dialog.minimumWidth() <= std::max(room.width(), 768));
    QVERIFY(dialog.minimumHeight() <= std::max(room.height(), 376));
    if (mascot < 256) {
        // Only a shrunken mascot is shown at the room's size, to prove the dialog really fits
        // there.
        dialog.resize(room);
        dialog.show();
        // Geometry is only final once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The window manager kept the requested size, so the minimum size let the dialog fit the
        // room.
        QCOMPARE(dialog.size(), room);
        // The About text has the room it needs at that size.
        QVERIFY(dialog.lblAbout->heightForWidth(dialog.lblAbout->width()) <= dialog.lblAbout->height());
    }
}

void TestAboutDialog::mascotTextsShowWhole_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QSize>("room");
    QTest::newRow("German at 1x") << Language::GERMAN << QSize(1358, 695);
    QTest::newRow("English at 1x") << Language::ENGLISH << QSize(1358, 695);
    QTest::newRow("German, 1366x768 at 2x") << Language::GERMAN << QSize(675, 351);
    QTest::newRow("English, 1366x768 at 2x") << Language::ENGLISH << QSize(675, 351);
}

// Every page of the mascot's game shows its text whole, inside the page and
// with every wrapped line of the closing sentence; on a small screen too,
// where the mascot is smaller (its texts were once off the page there, and
// the sentence cut short).
void TestAboutDialog::mascotTextsShowWhole()
{
    QFETCH(Language, language);
    QFETCH(QSize, room);
    AboutDialog dialog(configFor(language), builtInServiceAddresses());
    // Fitting before show() makes the layout use the smaller mascot from the start.
    dialog.fitMascotInto(room);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Starting at 1 gives count-1 clicks (5 with six pages), visiting every page after the first
    // empty one.
    for (int click = 1; click < dialog.stackedEggs->count(); ++click) {
        dialog.btnMascot->click();
        // Lets the page switch and relayout settle before geometries are read.
        QApplication::processEvents();
        const QWidget *page = dialog.stackedEggs->currentWidget();
        const QList<QLabel *> labels = page->findChildren<QLabel *>();
        // Each page must hold exactly one label, the text being checked.
        QCOMPARE(labels.size(), 1);
        const QLabel *text = labels.first();
        QVERIFY(text->isVisible());
        // On failure the message gives the click number, the label's geometry and the page size.
        QVERIFY2(page->rect().contains(text->geometry()),
            qPrintable(QStringLiteral("page %1: %2,%3 %4x%5 in %6x%7")
                           .arg(click)
                           .arg(text->x())
                           .arg(text->y())
                           .arg(text->width())
                           .arg(text->height())
                           .arg(page->width())
                           .arg(page->height())));
        // Even a narrow text label must be at least as wide as "nya!" in its own font.
        QVERIFY(text->width() >= text->fontMetrics().horizontalAdvance(QStringLiteral("nya!")));
        // Only wrapping labels are checked for height against what their text needs at their
        // width.
        if (text->wordWrap())
            QVERIFY(text->height() >= text->heightForWidth(text->width()));
    }
}

void TestAboutDialog::windowIcon()
{
    AboutDialog dialog(configFor(Language::GERMAN), builtInServiceAddresses());
    const QList<QSize> expected
        = {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128), QSize(256, 256)};
    QList<QSize> sizes = dialog.windowIcon().availableSizes();
    // availableSizes() promises no order, so the sizes are sorted by width before comparing; all
    // of them are square.
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(sizes, expected);
}

// Six clicks bring back the empty page, a seventh the first "nya!"; a new dialog starts empty.
void TestAboutDialog::mascotGame()
{
    {
        AboutDialog dialog(configFor(Language::GERMAN), builtInServiceAddresses());
        QCOMPARE(dialog.stackedEggs->currentIndex(), 0);
        // Expected indices run 1, 2, 3, 4, 5, 0, 1: click % 6 wraps after the sixth click.
        for (int click = 1; click <= 7; ++click) {
            QTest::mouseClick(dialog.btnMascot, Qt::LeftButton);
            QCOMPARE(dialog.stackedEggs->currentIndex(), click % 6);
        }
        // After the seventh click, page 1 is widget_2.
        QCOMPARE(dialog.stackedEggs->currentWidget(), dialog.widget_2);
    }
    AboutDialog reopened(configFor(Language::GERMAN), builtInServiceAddresses());
    // A fresh dialog starts at page 0 again, so no page state carries over between dialogs.
    QCOMPARE(reopened.stackedEggs->currentIndex(), 0);
}

// The English catalogue is in force while the dialog exists, replaced (not
// stacked) on a language change, and gone with the dialog.
void TestAboutDialog::translatorLivesWithDialog()
{
    // Translating the German source title in context "Dialog" shows which catalogue is installed;
    // with none installed, the source text comes back.
    const auto translatedTitle = [] { return QCoreApplication::translate("Dialog", "\u00dcber Tarvel"); };
    {
        AboutDialog dialog(configFor(Language::ENGLISH), handedInAddresses());
        // Building the English dialog installed its catalogue application-wide.
        QCOMPARE(translatedTitle(), QStringLiteral("About Tarvel"));
        dialog.setLanguage(Language::GERMAN);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("\u00dcber Tarvel"));
        // The source text comes back, so switching to German removed the English catalogue instead
        // of stacking another translator on top.
        QCOMPARE(translatedTitle(), QStringLiteral("\u00dcber Tarvel"));
        dialog.setLanguage(Language::ENGLISH);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("About Tarvel"));
        // The text rebuilt after the language change still uses the handed-in addresses, not the
        // built-in ones.
        QVERIFY(dialog.lblAbout->text().contains(handedInAddresses().otpArticleEnglish.toString()));
    }
    // Once the dialog is destroyed, its catalogue is gone and the source text comes back.
    QCOMPARE(translatedTitle(), QStringLiteral("\u00dcber Tarvel"));
}

// QTEST_MAIN provides the QApplication that the widgets in these tests need.
QTEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
