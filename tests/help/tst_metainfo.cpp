// The AppStream data that software centres show: it must link the pages the
// program links, show the screenshots the repository holds, speak English and
// German throughout, and name the desktop entry and version of this build.
// (appstreamcli checks the format; see the appstream_metainfo test.)
#include "config/serviceaddresses.h"
#include "tests/support/testfiles.h"

#include <QFileInfo>
#include <QImageReader>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Parses the metainfo file into a flat list of elements in document order. Each element keeps its
// parent's name, its xml:lang, its attributes and its text. The tests check that list against the
// built-in service addresses, the screenshot files in the source tree, the English-German pairing,
// and this build's id, desktop entry and version. Every helper reads and parses the file anew on
// each call, so the tests share no state. onlyText gives an empty string when no element or more
// than one matches, so a missing or duplicated element shows up as a failed comparison; the
// screenshot rows come from the file itself, one per image element.
struct MetaElement
{
    QString name;
    // Name of the enclosing element, or empty for the root; taken from the top of the open-element
    // stack when the start tag is read.
    QString parent;
    QString language; // xml:lang, empty for English
    QXmlStreamAttributes attributes;
    QString text;
};

// The elements of the configured metainfo file in document order.
QVector<MetaElement> readMetainfo()
{
    QXmlStreamReader xml(readFile(QStringLiteral(TARVEL_METAINFO)));
    QVector<MetaElement> elements;
    // Indexes into elements of the elements still open, innermost last; indexes and not
    // references, because appending may move the vector's storage.
    QVector<int> open;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            // Text starts empty and is filled by the Characters events that follow while this
            // element is innermost.
            elements.append({xml.name().toString(), open.isEmpty() ? QString() : elements.at(open.last()).name,
                xml.attributes().value(QStringLiteral("xml:lang")).toString(), xml.attributes(), QString()});
            open.append(elements.size() - 1);
            break;
        case QXmlStreamReader::EndElement:
            // Pops the innermost element; in a well-formed file each end tag matches the last
            // start tag.
            open.removeLast();
            break;
        case QXmlStreamReader::Characters:
            if (!open.isEmpty())
                elements[open.last()].text += xml.text().toString().simplified();
            break;
        default:
            break;
        }
    }
    // A parse error only warns; the elements read up to it are still returned, so readsWholeFile
    // is what fails on a broken file.
    if (xml.hasError())
        qWarning("%s", qPrintable(xml.errorString()));
    return elements;
}

// All elements with this name at any depth, in document order; the file is parsed again on every
// call.
QVector<MetaElement> elementsNamed(const QString &name)
{
    QVector<MetaElement> found;
    for (const MetaElement &element : readMetainfo()) {
        if (element.name == name)
            found.append(element);
    }
    return found;
}

// The text of the only element with this name and attribute value.
QString onlyText(const QString &name, const QString &attribute = QString(), const QString &value = QString())
{
    QStringList texts;
    for (const MetaElement &element : elementsNamed(name)) {
        // With no attribute given, every element of the name counts; otherwise only those whose
        // attribute equals value, so two url elements of type homepage give an empty string.
        if (attribute.isEmpty() || element.attributes.value(attribute) == value)
            texts.append(element.text);
    }
    return texts.size() == 1 ? texts.first() : QString();
}

// One entry per element, in order, with an empty string standing for English.
QStringList languagesOf(const QVector<MetaElement> &elements)
{
    QStringList languages;
    for (const MetaElement &element : elements)
        languages.append(element.language);
    return languages;
}

} // namespace

class MetainfoTest : public QObject
{
    Q_OBJECT

private slots:
    void readsWholeFile();
    void linksTheProgramsPages_data();
    void linksTheProgramsPages();
    void screenshotsAreTheRepositorys_data();
    void screenshotsAreTheRepositorys();
    void speaksEnglishAndGerman_data();
    void speaksEnglishAndGerman();
    void everyScreenshotHasBothCaptions();
    void namesThisBuild();
};

void MetainfoTest::readsWholeFile()
{
    QXmlStreamReader xml(readFile(QStringLiteral(TARVEL_METAINFO)));
    while (!xml.atEnd())
        xml.readNext();
    // Fails on the parse error that readMetainfo only warns about.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // value(0) gives an empty element for an empty list, so a file with no elements fails here
    // instead of crashing; the root must be component.
    QCOMPARE(readMetainfo().value(0).name, QStringLiteral("component"));
}

void MetainfoTest::linksTheProgramsPages_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QUrl>("expected");
    const ServiceAddresses addresses = builtInServiceAddresses();
    QTest::newRow("homepage") << QStringLiteral("homepage") << addresses.projectPageEnglish;
    QTest::newRow("vcs-browser") << QStringLiteral("vcs-browser") << addresses.sourceRepository;
    // The tracker is expected at the repository address with /issues appended as text.
    QTest::newRow("bugtracker") << QStringLiteral("bugtracker")
                                << QUrl(addresses.sourceRepository.toString() + QStringLiteral("/issues"));
    QTest::newRow("donation") << QStringLiteral("donation") << addresses.donationPage;
}

void MetainfoTest::linksTheProgramsPages()
{
    QFETCH(QString, type);
    QFETCH(QUrl, expected);
    // An empty text, from no match or from several, becomes an empty QUrl and so differs from the
    // expected address.
    QCOMPARE(QUrl(onlyText(QStringLiteral("url"), QStringLiteral("type"), type)), expected);
}

void MetainfoTest::screenshotsAreTheRepositorys_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QSize>("size");
    for (const MetaElement &image : elementsNamed(QStringLiteral("image"))) {
        // A missing width or height reads as 0, so the expected size becomes for example (0, 800)
        // and the comparison fails.
        const QSize size(image.attributes.value(QStringLiteral("width")).toInt(),
            image.attributes.value(QStringLiteral("height")).toInt());
        // Rows are named by the image address, so a failure shows which screenshot it was.
        QTest::addRow("%s", qPrintable(image.text)) << image.text << size;
    }
}

// Each image is a file of the repository's main branch, as large as the data says.
void MetainfoTest::screenshotsAreTheRepositorys()
{
    QFETCH(QString, address);
    QFETCH(QSize, size);
    // Only images under the main branch's raw path count; for the branch prefix followed by
    // docs/shot.png, the file checked is docs/shot.png below TARVEL_SOURCE_DIR.
    const QString branch = builtInServiceAddresses().sourceRepository.toString() + QStringLiteral("/raw/main/");
    QVERIFY2(address.startsWith(branch), qPrintable(address));
    const QString file = QStringLiteral(TARVEL_SOURCE_DIR "/") + address.mid(branch.size());
    QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
    // QImageReader reports the size without reading the image contents; an unreadable image gives
    // an invalid size and fails the comparison.
    QCOMPARE(QImageReader(file).size(), size);
}

void MetainfoTest::speaksEnglishAndGerman_data()
{
    QTest::addColumn<QString>("element");
    QTest::newRow("summary") << QStringLiteral("summary");
    QTest::newRow("description paragraph") << QStringLiteral("p");
    QTest::newRow("keyword") << QStringLiteral("keyword");
}

// Each text in English has its German twin, and there is no other language.
void MetainfoTest::speaksEnglishAndGerman()
{
    QFETCH(QString, element);
    const QStringList languages = languagesOf(elementsNamed(element));
    // Without at least one element, both counts below would be zero and the test would pass on
    // nothing.
    QVERIFY(!languages.isEmpty());
    QCOMPARE(languages.count(QString()), languages.count(QStringLiteral("de")));
    // Together with the line above, this rules out a third language: 3 English, 3 German and 1
    // French give 7 entries, not 3 × 2 = 6.
    QCOMPARE(languages.count(QString()) * 2, languages.size());
}

void MetainfoTest::everyScreenshotHasBothCaptions()
{
    QVector<QStringList> captionLanguages; // one list a screenshot
    for (const MetaElement &element : readMetainfo()) {
        // Captions count toward the most recent screenshot start, which is their own screenshot
        // because elements come in document order.
        if (element.name == QLatin1String("screenshot"))
            captionLanguages.append(QStringList());
        else if (element.name == QLatin1String("caption"))
            captionLanguages.last().append(element.language);
    }
    QVERIFY(!captionLanguages.isEmpty());
    for (const QStringList &languages : captionLanguages)
        QCOMPARE(languages, (QStringList {QString(), QStringLiteral("de")}));
}

// The id names the desktop entry the package installs; the release is this build's version.
void MetainfoTest::namesThisBuild()
{
    const QString id = onlyText(QStringLiteral("id"));
    QCOMPARE(id, QStringLiteral(TARVEL_APP_ID));
    const QString desktopEntry
        = onlyText(QStringLiteral("launchable"), QStringLiteral("type"), QStringLiteral("desktop-id"));
    QCOMPARE(desktopEntry, id + QStringLiteral(".desktop"));
    // The entry must exist under that name in the source tree's dist/linux folder.
    QVERIFY(QFileInfo(QStringLiteral(TARVEL_SOURCE_DIR "/dist/linux/") + desktopEntry).isFile());
    QCOMPARE(onlyText(QStringLiteral("binary")), QStringLiteral("tarvel"));

    const QVector<MetaElement> releases = elementsNamed(QStringLiteral("release"));
    // Exactly one release element, so the data names only this build's version.
    QCOMPARE(releases.size(), 1);
    QCOMPARE(releases.first().attributes.value(QStringLiteral("version")).toString(),
        QStringLiteral(TARVEL_PROJECT_VERSION));
}

QTEST_GUILESS_MAIN(MetainfoTest)
#include "tst_metainfo.moc"
