/*
 * Checks the bundled icon resources against the ICON_FILES table: the exact set of files, each
 * PNG's header, size and transparent corners, which picture an icon draws at the running scale
 * factor, and the sizes setIcon gives a window. Each data function builds its rows from
 * ICON_FILES, and twinName derives the high-density name of an entry. comparable brings images
 * into one pixel format before equality. initTestCase must register the resources before any test
 * reads ":/icons".
 */
#include "gui/iconsetter.h"
#include "gui/resources.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <QtTest>
#include <algorithm>

namespace {

struct IconFile
{
    const char *name;
    int pixels;
    bool twin; // beside it "<name>@2x.png" of twice the pixels for high-density screens
};

const IconFile ICON_FILES[] = {
    {"bomb.png", 16, true},
    {"bug.png", 16, true},
    {"delete.png", 16, true},
    {"globe_network.png", 16, true},
    {"help.png", 16, true},
    {"information.png", 16, true},
    {"lock.png", 16, true},
    {"lock_open.png", 16, true},
    {"mail_yellow.png", 16, true},
    {"plus.png", 16, true},
    {"safe.png", 32, true},
    // The product icon brings its own larger sizes.
    {"tarvel_16.png", 16, false},
    {"tarvel_24.png", 24, false},
    {"tarvel_32.png", 32, false},
    {"tarvel_48.png", 48, false},
    {"tarvel_64.png", 64, false},
    {"tarvel_128.png", 128, false},
    {"tarvel_256.png", 256, false},
    {"tarvel_512.png", 512, false},
};

QString iconPath(const QString &name)
{
    return QStringLiteral(":/icons/") + name;
}

QString twinName(const QString &name)
{
    QString twin = name;
    return twin.replace(QStringLiteral(".png"), QStringLiteral("@2x.png"));
}

QImage comparable(const QImage &image)
{
    // Loaded files and pixmaps can arrive in different formats; converting both sides to
    // premultiplied ARGB32 makes == compare pixels only.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TestIcons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerResources();
        useHighDensityIcons();
    }

    void bundleHoldsExactlyTheIcons()
    {
        QStringList expected;
        for (const IconFile &file : ICON_FILES) {
            expected << QLatin1String(file.name);
            if (file.twin)
                expected << twinName(QLatin1String(file.name));
        }
        // QDir::Files lists files only. Sorting both lists removes order from the comparison, so
        // only a missing or extra file shows up.
        QStringList actual = QDir(QStringLiteral(":/icons")).entryList(QDir::Files);
        std::sort(expected.begin(), expected.end());
        std::sort(actual.begin(), actual.end());
        QCOMPARE(actual, expected);
    }

    void iconIsSquareRgbaPng_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pixels");
        for (const IconFile &file : ICON_FILES) {
            const QString name = QString::fromLatin1(file.name);
            QTest::newRow(file.name) << name << file.pixels;
            if (file.twin)
                QTest::newRow(qPrintable(twinName(name))) << twinName(name) << 2 * file.pixels;
        }
    }

    void iconIsSquareRgbaPng()
    {
        QFETCH(QString, name);
        QFETCH(int, pixels);

        // The PNG header itself must say 8 bits per channel, colour with alpha.
        QFile file(iconPath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The first 26 bytes are the 8-byte signature, the IHDR length (offsets 8 to 11) and type
        // (12 to 15), width and height (16 to 23), the bit depth at 24 and the colour type at 25.
        const QByteArray header = file.read(26);
        QCOMPARE(header.size(), 26);
        QCOMPARE(header.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
        QCOMPARE(header.mid(12, 4), QByteArray("IHDR"));
        QCOMPARE(int(quint8(header.at(24))), 8); // bit depth
        QCOMPARE(int(quint8(header.at(25))), 6); // colour type: RGB with alpha

        const QImage image(iconPath(name));
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(pixels, pixels));
        QVERIFY(image.hasAlphaChannel());
        // Every picture stands on a transparent background.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(0, pixels - 1)), 0);
    }

    void iconFollowsPixelRatio_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pixels");
        for (const IconFile &file : ICON_FILES) {
            if (file.twin)
                QTest::newRow(file.name) << QString::fromLatin1(file.name) << file.pixels;
        }
    }

    // An icon made from the small picture's name, as the forms make theirs, draws the
    // twin's own pixels on a screen of twice the density (CTest runs this once at
    // QT_SCALE_FACTOR=2), and the small picture otherwise.
    void iconFollowsPixelRatio()
    {
        QFETCH(QString, name);
        QFETCH(int, pixels);

        const qreal ratio = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
        QCOMPARE(qApp->devicePixelRatio(), ratio);
        const QIcon icon(iconPath(name));
        const QPixmap pixmap = icon.pixmap(pixels, pixels);
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        const QString expected = ratio == 2 ? twinName(name) : name;
        QCOMPARE(comparable(pixmap.toImage()), comparable(QImage(iconPath(expected))));
    }

    void setIconOffersSevenSizes()
    {
        QWidget window;
        setIcon(&window);
        const QIcon icon = window.windowIcon();

        QList<QSize> sizes = icon.availableSizes();
        // All sizes are square, so sorting by width is enough to line them up with the expected
        // list.
        std::sort(sizes.begin(), sizes.end(), [](const QSize &a, const QSize &b) { return a.width() < b.width(); });
        const QList<QSize> expected = {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64),
            QSize(128, 128), QSize(256, 256)};
        QCOMPARE(sizes, expected);

        for (const QSize &size : expected)
            QCOMPARE(icon.pixmap(size).size(), size);
        // No 512-pixel image: asked for one, the icon offers its 256 pixels.
        QCOMPARE(icon.actualSize(QSize(512, 512)), QSize(256, 256));
    }
};

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
