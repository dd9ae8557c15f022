/*
 * Checks the generated main window form, which init() builds afresh for each test and cleanup()
 * deletes. The tests check that every named object sits at its exact place (TREE), that chosen
 * properties hold (SETTINGS, read through actualSetting), the state right after setupUi,
 * visibility and growth on resize, and the texts under no catalogue, the English catalogue and the
 * German catalogue. Catalogues are loaded into one QTranslator member, which cleanup() removes, so
 * a test that installs one leaves the next test untranslated. formTexts, differencesFrom and
 * hiddenLabelNames supply the expected names and texts.
 */
#include "formtexts.h"
#include "gui/resources.h"
#include "ui_gui.h"

#include <QActionGroup>
#include <QMetaProperty>
#include <QTest>
#include <QTranslator>

namespace {

// Where each object of the form sits: in a layout (at an index), on a page of a
// stacked or tab widget (at an index), as a menu's entry, or as a widget's own
// layout, central widget or menu bar (index -1).
struct Node
{
    const char *name;
    const char *className;
    const char *container;
    // Position within the container, or -1 when placement is checked by relation instead: central
    // widget, menu bar, a widget's own layout, or the parent of a hidden label.
    int index;
};

// Each container's entries with an index of 0 or more are also counted, so a container holding
// anything more fails. menuHelp, for example, lists indexes 0, 1, 2 and 4, which is four entries
// against its five actions; the separator at 3 is subtracted later.
const Node TREE[] = {
    {"centralWidget", "QWidget", "MainWindow", -1}, {"verticalLayout", "QVBoxLayout", "centralWidget", -1},
    {"stackedWidget", "QStackedWidget", "verticalLayout", 0}, {"page", "QWidget", "stackedWidget", 0},
    {"verticalLayout_7", "QVBoxLayout", "page", -1}, {"tabWidget", "QTabWidget", "verticalLayout_7", 0},

    {"tabEncrypt", "QWidget", "tabWidget", 0}, {"verticalLayout_5", "QVBoxLayout", "tabEncrypt", -1},
    {"grpInputFilesEnc", "QGroupBox", "verticalLayout_5", 0},
    {"verticalLayout_2", "QVBoxLayout", "grpInputFilesEnc", -1},
    {"lsInputFilesEnc", "QListWidget", "verticalLayout_2", 0}, {"_12", "QVBoxLayout", "verticalLayout_2", 1},
    {"_2", "QHBoxLayout", "_12", 0}, {"btnAddInputFilesEnc", "QPushButton", "_2", 0},
    {"btnRemoveInputFilesEnc", "QPushButton", "_2", 1}, {"grpRandom", "QGroupBox", "verticalLayout_5", 1},
    {"verticalLayout_4", "QVBoxLayout", "grpRandom", -1}, {"horizontalLayout", "QHBoxLayout", "verticalLayout_4", 0},
    {"_5", "QVBoxLayout", "horizontalLayout", 0}, {"rbANU", "QRadioButton", "_5", 0},
    {"rbCSPRNG", "QRadioButton", "_5", 1}, {"grpPadFolder", "QGroupBox", "verticalLayout_5", 2},
    {"verticalLayoutPadFolder", "QVBoxLayout", "grpPadFolder", -1},
    {"lblPadFolder", "QLabel", "verticalLayoutPadFolder", 0},
    {"horizontalLayoutPadFolder", "QHBoxLayout", "verticalLayoutPadFolder", 1},
    {"btnChoosePadFolder", "QPushButton", "horizontalLayoutPadFolder", 0},
    {"btnPadsBeside", "QPushButton", "horizontalLayoutPadFolder", 1},
    {"stackEnc", "QStackedWidget", "verticalLayout_5", 3}, {"pageEncButton", "QWidget", "stackEnc", 0},
    {"verticalLayout_8", "QVBoxLayout", "pageEncButton", -1}, {"btnEncrypt", "QPushButton", "verticalLayout_8", 0},
    {"pageEncProgress", "QWidget", "stackEnc", 1}, {"_10", "QVBoxLayout", "pageEncProgress", -1},
    {"horizontalLayoutBusyEnc", "QHBoxLayout", "_10", 0}, {"prgEnc", "QProgressBar", "horizontalLayoutBusyEnc", 0},
    {"btnStopEnc", "QPushButton", "horizontalLayoutBusyEnc", 1},
    {"grpEncryptionResult", "QGroupBox", "verticalLayout_5", 4},
    {"verticalLayout_3", "QVBoxLayout", "grpEncryptionResult", -1},
    {"txtEncryptionResult", "QTextEdit", "verticalLayout_3", 0},

    {"tabDecrypt", "QWidget", "tabWidget", 1}, {"verticalLayout_6", "QVBoxLayout", "tabDecrypt", -1},
    {"grpInputFilesDec", "QGroupBox", "verticalLayout_6", 0}, {"_8", "QVBoxLayout", "grpInputFilesDec", -1},
    {"lsInputFilesDec", "QListWidget", "_8", 0}, {"_7", "QVBoxLayout", "_8", 1}, {"_3", "QHBoxLayout", "_7", 0},
    {"btnAddInputFilesDec", "QPushButton", "_3", 0}, {"btnRemoveInputFilesDec", "QPushButton", "_3", 1},
    {"stackDec", "QStackedWidget", "verticalLayout_6", 1}, {"pageDecButton", "QWidget", "stackDec", 0},
    {"verticalLayout_9", "QVBoxLayout", "pageDecButton", -1}, {"btnDecrypt", "QPushButton", "verticalLayout_9", 0},
    {"pageDecProgress", "QWidget", "stackDec", 1}, {"_11", "QVBoxLayout", "pageDecProgress", -1},
    {"horizontalLayoutBusyDec", "QHBoxLayout", "_11", 0}, {"prgDec", "QProgressBar", "horizontalLayoutBusyDec", 0},
    {"btnStopDec", "QPushButton", "horizontalLayoutBusyDec", 1},
    {"grpDecryptionResult", "QGroupBox", "verticalLayout_6", 2}, {"_4", "QVBoxLayout", "grpDecryptionResult", -1},
    {"txtDecryptionResult", "QTextEdit", "_4", 0},

    {"page_2", "QWidget", "stackedWidget", 1},
    // the seventy-two hidden labels follow from hiddenLabelNames()

    {"menuBar", "QMenuBar", "MainWindow", -1}, {"menuDatei", "QMenu", "menuBar", 0},
    {"menuLanguage", "QMenu", "menuBar", 1}, {"menuHelp", "QMenu", "menuBar", 2},
    {"actionClose", "QAction", "menuDatei", 0}, {"actionGerman", "QAction", "menuLanguage", 0},
    {"actionEnglish", "QAction", "menuLanguage", 1}, {"actionOpenHelpFile", "QAction", "menuHelp", 0},
    {"actionOpenOnlineHelp", "QAction", "menuHelp", 1}, {"actionReportBug", "QAction", "menuHelp", 2},
    {"actionAbout", "QAction", "menuHelp", 4}, // a separator stands at 3
};

// Settings that differ from Qt's defaults, or that the window relies on. Names
// starting with "~" are checks of their own; the rest are Qt properties.
struct Setting
{
    const char *object;
    const char *property;
    // The expected value exactly as actualSetting renders it: "WxH" for sizes, enum key names,
    // shortcuts in portable text, "true"/"false". An empty shortcut means none, and an empty
    // "~icon" means no icon.
    const char *value;
};

// 16777215 is Qt's QWIDGETSIZE_MAX, so each stack keeps an unlimited width but a height fixed at
// 25. A "~highlight" value lists the Active, Inactive and Disabled highlight colours in that
// order.
const Setting SETTINGS[] = {
    {"MainWindow", "size", "506x637"},
    {"MainWindow", "iconSize", "16x16"},
    {"MainWindow", "animated", "true"},
    {"verticalLayout", "~margins", "3,3,3,3"},
    {"verticalLayout", "spacing", "3"},
    {"verticalLayout_7", "~margins", "0,0,0,0"},
    {"verticalLayout_7", "spacing", "0"},
    {"tabWidget", "toolTipDuration", "-2"},

    {"verticalLayout_5", "~margins", "6,6,6,6"},
    {"verticalLayout_5", "spacing", "6"},
    {"verticalLayout_2", "~margins", "3,3,3,3"},
    {"verticalLayout_2", "spacing", "3"},
    {"lsInputFilesEnc", "selectionMode", "ExtendedSelection"},
    {"_12", "sizeConstraint", "SetMinimumSize"},
    {"_12", "~margins", "0,0,0,0"},
    {"_12", "spacing", "6"},
    {"_2", "spacing", "6"},
    {"btnAddInputFilesEnc", "~icon", ":/icons/plus.png"},
    {"btnAddInputFilesEnc", "checkable", "false"},
    {"btnAddInputFilesEnc", "flat", "false"},
    {"btnAddInputFilesEnc", "shortcut", "Ctrl+S"},
    {"btnRemoveInputFilesEnc", "~icon", ":/icons/delete.png"},
    {"btnRemoveInputFilesEnc", "shortcut", ""},
    {"verticalLayout_4", "~margins", "3,3,3,3"},
    {"verticalLayout_4", "spacing", "3"},
    {"horizontalLayout", "spacing", "6"},
    {"_5", "spacing", "6"},
    {"rbANU", "checked", "false"},
    {"rbCSPRNG", "checked", "true"},
    {"verticalLayoutPadFolder", "~margins", "3,3,3,3"},
    {"verticalLayoutPadFolder", "spacing", "3"},
    {"lblPadFolder", "textFormat", "PlainText"},
    {"horizontalLayoutPadFolder", "spacing", "6"},
    {"btnChoosePadFolder", "shortcut", ""},
    {"btnPadsBeside", "shortcut", ""},
    {"stackEnc", "minimumSize", "0x25"},
    {"stackEnc", "maximumSize", "16777215x25"},
    {"pageEncButton", "minimumSize", "0x25"},
    {"verticalLayout_8", "~margins", "3,0,3,0"},
    {"verticalLayout_8", "spacing", "0"},
    {"btnEncrypt", "minimumSize", "0x25"},
    {"btnEncrypt", "~font", "bold"},
    {"btnEncrypt", "~icon", ":/icons/lock.png"},
    {"_10", "~margins", "6,0,6,11"},
    {"_10", "spacing", "0"},
    {"horizontalLayoutBusyEnc", "spacing", "6"},
    {"btnStopEnc", "minimumSize", "0x25"},
    {"btnStopEnc", "shortcut", ""},
    {"prgEnc", "minimumSize", "0x25"},
    {"prgEnc", "minimum", "0"},
    {"prgEnc", "maximum", "100"},
    {"prgEnc", "value", "0"},
    {"prgEnc", "~highlight", "#73d216 #73d216 #918d7e"},
    {"verticalLayout_3", "~margins", "3,3,3,3"},
    {"verticalLayout_3", "spacing", "3"},
    {"txtEncryptionResult", "readOnly", "true"},
    {"txtEncryptionResult", "undoRedoEnabled", "false"},
    {"txtEncryptionResult", "acceptRichText", "true"},

    {"verticalLayout_6", "~margins", "6,6,6,6"},
    {"verticalLayout_6", "spacing", "6"},
    {"_8", "~margins", "3,3,3,3"},
    {"_8", "spacing", "3"},
    {"lsInputFilesDec", "selectionMode", "ExtendedSelection"},
    {"_7", "sizeConstraint", "SetMinimumSize"},
    {"_7", "~margins", "0,0,0,0"},
    {"_7", "spacing", "6"},
    {"_3", "spacing", "6"},
    {"btnAddInputFilesDec", "~icon", ":/icons/plus.png"},
    {"btnAddInputFilesDec", "shortcut", ""},
    {"btnRemoveInputFilesDec", "~icon", ":/icons/delete.png"},
    {"btnRemoveInputFilesDec", "shortcut", ""},
    {"stackDec", "minimumSize", "0x25"},
    {"stackDec", "maximumSize", "16777215x25"},
    {"pageDecButton", "minimumSize", "0x25"},
    {"verticalLayout_9", "~margins", "3,0,3,0"},
    {"verticalLayout_9", "spacing", "0"},
    {"btnDecrypt", "minimumSize", "0x25"},
    {"btnDecrypt", "~font", "bold"},
    {"btnDecrypt", "~icon", ":/icons/lock_open.png"},
    {"_11", "~margins", "6,0,6,6"},
    {"_11", "spacing", "0"},
    {"horizontalLayoutBusyDec", "spacing", "6"},
    {"btnStopDec", "minimumSize", "0x25"},
    {"btnStopDec", "shortcut", ""},
    {"prgDec", "minimumSize", "0x25"},
    {"prgDec", "minimum", "0"},
    {"prgDec", "maximum", "100"},
    {"prgDec", "value", "0"},
    {"prgDec", "~highlight", "#73d216 #73d216 #918d7e"},
    {"_4", "~margins", "3,3,3,3"},
    {"_4", "spacing", "3"},
    {"txtDecryptionResult", "readOnly", "true"},
    {"txtDecryptionResult", "undoRedoEnabled", "false"},
    {"txtDecryptionResult", "acceptRichText", "false"},

    {"page_2", "~layout", "none"},

    {"actionClose", "~icon", ":/icons/bomb.png"},
    {"actionClose", "shortcut", "Ctrl+Q"},
    {"actionClose", "menuRole", "QuitRole"},
    {"actionGerman", "~icon", ""},
    {"actionGerman", "shortcut", ""},
    {"actionGerman", "checkable", "true"},
    {"actionGerman", "checked", "false"},
    {"actionGerman", "autoRepeat", "false"},
    {"actionGerman", "menuRole", "TextHeuristicRole"},
    {"actionEnglish", "~icon", ""},
    {"actionEnglish", "shortcut", ""},
    {"actionEnglish", "checkable", "true"},
    {"actionEnglish", "checked", "false"},
    {"actionEnglish", "autoRepeat", "false"},
    {"actionEnglish", "menuRole", "TextHeuristicRole"},
    {"actionOpenHelpFile", "~icon", ":/icons/help.png"},
    {"actionOpenHelpFile", "shortcut", "F1"},
    {"actionOpenHelpFile", "autoRepeat", "true"},
    {"actionOpenHelpFile", "menuRole", "TextHeuristicRole"},
    {"actionOpenOnlineHelp", "~icon", ":/icons/globe_network.png"},
    {"actionOpenOnlineHelp", "shortcut", "F3"},
    {"actionOpenOnlineHelp", "menuRole", "TextHeuristicRole"},
    {"actionReportBug", "~icon", ":/icons/bug.png"},
    {"actionReportBug", "shortcut", ""},
    {"actionReportBug", "menuRole", "TextHeuristicRole"},
    {"actionAbout", "~icon", ":/icons/information.png"},
    {"actionAbout", "shortcut", "F12"},
    {"actionAbout", "menuRole", "AboutRole"},
};

QString hex(const QColor &colour)
{
    // name() gives "#rrggbb" in lower case, without alpha, which matches the form of the table's
    // colours.
    return colour.name();
}

// An unknown property name yields "<no property>", which no table value equals, so a misspelt name
// shows up as a difference. Enums give their key (selectionMode gives "ExtendedSelection"), sizes
// give "506x637", shortcuts give their portable text such as "Ctrl+Q", and anything else goes
// through QVariant::toString.
QString propertyText(const QObject *object, const char *name)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfProperty(name);
    if (index < 0)
        return QStringLiteral("<no property>");
    const QMetaProperty property = meta->property(index);
    const QVariant value = property.read(object);
    if (property.isEnumType())
        return QString::fromLatin1(property.enumerator().valueToKey(value.toInt()));
    if (value.userType() == QMetaType::QSize)
        return QStringLiteral("%1x%2").arg(value.toSize().width()).arg(value.toSize().height());
    if (value.userType() == QMetaType::QKeySequence)
        return value.value<QKeySequence>().toString(QKeySequence::PortableText);
    if (value.userType() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return value.toString();
}

QIcon iconOf(const QObject *object)
{
    // Only actions and buttons carry icons in this form; every other object gives a null icon.
    if (const auto *action = qobject_cast<const QAction *>(object))
        return action->icon();
    if (const auto *button = qobject_cast<const QAbstractButton *>(object))
        return button->icon();
    return QIcon();
}

// Same picture as the resource, or both absent.
QString iconCheck(const QObject *object, const QString &path)
{
    const QIcon icon = iconOf(object);
    if (path.isEmpty())
        return icon.isNull() ? QString() : QStringLiteral("has an icon");
    // Compared premultiplied, as a pixmap holds it; half-transparent edges would not survive the round trip.
    const QImage want = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (want.isNull())
        return path + QStringLiteral(" is not in the resources");
    if (icon.isNull())
        return QStringLiteral("has no icon");
    // The pixmap is asked for at the resource's own size, so a matching icon hands back the same
    // pixels rather than a scaled copy.
    const QImage got = icon.pixmap(want.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return got == want ? QString() : QStringLiteral("shows another picture than ") + path;
}

// Handles the "~" checks itself and passes every other name to propertyText. Each check assumes
// its kind of object: "~margins" needs a layout, while "~highlight", "~font" and "~layout" need a
// widget.
QString actualSetting(const QMainWindow *window, const QObject *object, const Setting &setting)
{
    const QString property = QString::fromLatin1(setting.property);
    if (property == QLatin1String("~margins")) {
        const QMargins m = qobject_cast<const QLayout *>(object)->contentsMargins();
        return QStringLiteral("%1,%2,%3,%4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
    }
    if (property == QLatin1String("~highlight")) {
        const QPalette palette = qobject_cast<const QWidget *>(object)->palette();
        return hex(palette.color(QPalette::Active, QPalette::Highlight)) + QLatin1Char(' ')
            + hex(palette.color(QPalette::Inactive, QPalette::Highlight)) + QLatin1Char(' ')
            + hex(palette.color(QPalette::Disabled, QPalette::Highlight));
    }
    if (property == QLatin1String("~font")) {
        // Bold, with family and size taken from the window.
        const QFont font = qobject_cast<const QWidget *>(object)->font();
        const bool inherited
            = font.family() == window->font().family() && font.pointSizeF() == window->font().pointSizeF();
        // Gives "bold" only when the weight is exactly Bold and the family and point size match
        // the window's; otherwise the full font description lands in the difference message.
        return font.bold() && font.weight() == QFont::Bold && inherited ? QStringLiteral("bold") : font.toString();
    }
    if (property == QLatin1String("~icon")) {
        const QString problem = iconCheck(object, QString::fromLatin1(setting.value));
        // When iconCheck finds nothing, the expected value itself is returned, so the equality in
        // settings() holds; otherwise the problem text is returned.
        return problem.isEmpty() ? QString::fromLatin1(setting.value) : problem;
    }
    if (property == QLatin1String("~layout"))
        return qobject_cast<const QWidget *>(object)->layout() ? QStringLiteral("a layout") : QStringLiteral("none");
    return propertyText(object, setting.property);
}

} // namespace

class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void objectTree();
    void settings();
    void stateAfterSetupUi();
    void hiddenLabelsAreNeverShown();
    void textsAreGermanSourceAfterSetupUi();
    void englishCatalogueTranslatesAllButTheTitle();
    void germanCatalogueChangesOnlyItsMends();
    void hiddenLabelsTranslateToThemselves_data();
    void hiddenLabelsTranslateToThemselves();

private:
    void installCatalogue(const QString &code);
    QObject *find(const QString &name) const;

    // Owned by the test: created in init() and deleted in cleanup(), so each test sees an
    // untouched form.
    QMainWindow *window = nullptr;
    // Reused across tests; each setupUi call points its members at the new window's objects.
    Ui_MainWindow ui;
    QTranslator catalogue;
};

void TestMainForm::initTestCase()
{
    registerResources();
}

void TestMainForm::init()
{
    window = new QMainWindow;
    ui.setupUi(window);
}

void TestMainForm::cleanup()
{
    // The translator is removed before the window goes, so the next test's setupUi runs with no
    // catalogue. removeTranslator just returns false when none was installed.
    QCoreApplication::removeTranslator(&catalogue);
    delete window;
    window = nullptr;
}

void TestMainForm::installCatalogue(const QString &code)
{
    // Loads, for example, ":/l10n/gui_en.qm" for "en". retranslateUi then rewrites the texts,
    // because setupUi set them before the translator was installed.
    QVERIFY(catalogue.load(QStringLiteral(":/l10n/gui_") + code + QStringLiteral(".qm")));
    QVERIFY(QCoreApplication::installTranslator(&catalogue));
    ui.retranslateUi(window);
}

QObject *TestMainForm::find(const QString &name) const
{
    // The window is not one of its own children, so its name is checked before the child search.
    if (name == window->objectName())
        return window;
    return window->findChild<QObject *>(name);
}

void TestMainForm::objectTree()
{
    // Hidden labels join the table as QLabels on page_2 with index -1. labelNames keeps their
    // Latin-1 bytes alive, because each Node stores only a const char* into them.
    QList<Node> nodes(std::begin(TREE), std::end(TREE));
    QList<QByteArray> labelNames;
    for (const QString &label : hiddenLabelNames())
        labelNames.append(label.toLatin1());
    for (const QByteArray &label : qAsConst(labelNames))
        nodes.append({label.constData(), "QLabel", "page_2", -1});

    QCOMPARE(window->objectName(), QStringLiteral("MainWindow"));
    QMap<QString, int> entriesPerContainer;
    for (const Node &node : qAsConst(nodes)) {
        const QString name = QString::fromLatin1(node.name);
        QObject *object = find(name);
        QVERIFY2(object, node.name);
        // The name must be unique in the window; a duplicate would make find() ambiguous.
        QVERIFY2(window->findChildren<QObject *>(name).size() == 1, node.name);
        QCOMPARE(object->metaObject()->className(), node.className);
        QObject *container = find(QString::fromLatin1(node.container));
        QVERIFY2(container, node.container);
        if (node.index >= 0)
            ++entriesPerContainer[QString::fromLatin1(node.container)];

        bool placed = false;
        // The branches test the container's kind first. A widget's own layout reaches the
        // QLayout-object branch because its container is a plain widget, and hidden labels reach
        // the last branch, which needs only page_2 as their parent widget.
        if (auto *containerLayout = qobject_cast<QLayout *>(container)) {
            QLayoutItem *item = containerLayout->itemAt(node.index);
            placed = item && (item->widget() == object || item->layout() == object);
        } else if (auto *tabs = qobject_cast<QTabWidget *>(container)) {
            placed = tabs->widget(node.index) == object;
        } else if (auto *stack = qobject_cast<QStackedWidget *>(container)) {
            placed = stack->widget(node.index) == object;
        } else if (auto *bar = qobject_cast<QMenuBar *>(container)) {
            // The bar's actions are the menus' menuActions, not the QMenu objects, so the
            // comparison goes through menuAction().
            placed = bar->actions().value(node.index) == qobject_cast<QMenu *>(object)->menuAction();
        } else if (auto *menu = qobject_cast<QMenu *>(container)) {
            // Besides its position in the menu, an action must be parented to the window itself.
            placed = menu->actions().value(node.index) == object && object->parent() == window;
        } else if (container == window && name == QLatin1String("centralWidget")) {
            placed = window->centralWidget() == object;
        } else if (container == window && name == QLatin1String("menuBar")) {
            placed = window->menuBar() == object;
        } else if (auto *layout = qobject_cast<QLayout *>(object)) {
            placed = qobject_cast<QWidget *>(container)->layout() == layout;
        } else if (auto *widget = qobject_cast<QWidget *>(object)) {
            placed = widget->parentWidget() == container;
        }
        QVERIFY2(placed, qPrintable(name + QStringLiteral(" is not at its place in ") + QLatin1String(node.container)));
    }

    // Nothing more in any container than the table holds.
    for (auto it = entriesPerContainer.cbegin(); it != entriesPerContainer.cend(); ++it) {
        QObject *container = find(it.key());
        // Stays -1 for any other kind of container, which no counted total equals.
        int count = -1;
        if (auto *layout = qobject_cast<QLayout *>(container))
            count = layout->count();
        else if (auto *tabs = qobject_cast<QTabWidget *>(container))
            count = tabs->count();
        else if (auto *stack = qobject_cast<QStackedWidget *>(container))
            count = stack->count();
        else if (auto *widget = qobject_cast<QWidget *>(container))
            count = widget->actions().size();
        // The separator at index 3 is in actions() but not in the table; subtracting it matches
        // menuHelp's five actions to its four entries.
        if (it.key() == QLatin1String("menuHelp")) {
            QVERIFY(ui.menuHelp->actions().at(3)->isSeparator());
            --count;
        }
        QVERIFY2(count == it.value(), qPrintable(it.key()));
    }

    // The hidden labels in the order the form creates them, and nothing else on page_2.
    QStringList onPage;
    // children() lists objects in creation order and includes anything parented to page_2, so an
    // extra child, a layout among them, breaks the equality.
    for (const QObject *child : ui.page_2->children())
        onPage.append(child->objectName());
    QCOMPARE(onPage, hiddenLabelNames());

    // Every named object of the form is in the table.
    QStringList known;
    for (const Node &node : qAsConst(nodes))
        known.append(QString::fromLatin1(node.name));
    for (const QObject *object : window->findChildren<QObject *>()) {
        const QString name = object->objectName();
        // Unnamed objects, objects for which isQtInternal holds and the window's own layout are
        // skipped; any other named object must appear in TREE or among the hidden labels.
        if (name.isEmpty() || isQtInternal(object) || object == window->layout())
            continue;
        QVERIFY2(known.contains(name), qPrintable(name + QStringLiteral(" is not in the table")));
    }

    // The form leaves the language actions to the window's exclusive group.
    QCOMPARE(window->findChildren<QActionGroup *>().size(), 0);
    QCOMPARE(ui.rbANU->parent(), ui.rbCSPRNG->parent());
    QVERIFY(ui.rbANU->autoExclusive());
}

void TestMainForm::settings()
{
    QStringList differences;
    // Mismatches are collected rather than failing at the first, so a single run lists every wrong
    // setting as 'object property: got "x", want "y"'.
    for (const Setting &setting : SETTINGS) {
        const QObject *object = find(QString::fromLatin1(setting.object));
        QVERIFY2(object, setting.object);
        const QString got = actualSetting(window, object, setting);
        if (got != QString::fromLatin1(setting.value))
            differences.append(QStringLiteral("%1 %2: got \"%3\", want \"%4\"")
                                   .arg(QLatin1String(setting.object), QLatin1String(setting.property), got,
                                       QLatin1String(setting.value)));
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

void TestMainForm::stateAfterSetupUi()
{
    // setupUi must leave the first page, tab and button pages current, the lists and result boxes
    // empty, and no undo history.
    QCOMPARE(ui.stackedWidget->currentIndex(), 0);
    QCOMPARE(ui.tabWidget->currentIndex(), 0);
    QCOMPARE(ui.stackEnc->currentIndex(), 0);
    QCOMPARE(ui.stackDec->currentIndex(), 0);
    QCOMPARE(ui.lsInputFilesEnc->count(), 0);
    QCOMPARE(ui.lsInputFilesDec->count(), 0);
    QVERIFY(ui.txtEncryptionResult->document()->isEmpty());
    QVERIFY(ui.txtDecryptionResult->document()->isEmpty());
    QVERIFY(!ui.txtEncryptionResult->document()->isUndoAvailable());
    for (const QWidget *widget : window->findChildren<QWidget *>())
        QVERIFY2(widget->isEnabled(), qPrintable(widget->objectName()));
    for (const QAction *action : window->findChildren<QAction *>())
        QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
}

void TestMainForm::hiddenLabelsAreNeverShown()
{
    // page_2 is the stacked widget's second page. While the first page is current, nothing on
    // page_2 becomes visible, even with the window shown.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(ui.page->isVisible());
    QVERIFY(!ui.page_2->isVisible());
    for (const QString &name : hiddenLabelNames())
        QVERIFY2(!window->findChild<QLabel *>(name)->isVisible(), qPrintable(name));

    // More height goes to the lists and the output boxes; the fixed parts keep theirs.
    const int randomHeight = ui.grpRandom->height();
    const int listHeight = ui.lsInputFilesEnc->height();
    const int outputHeight = ui.txtEncryptionResult->height();
    // After 200 more pixels, QTRY_VERIFY waits for the layout to apply. The lists and output boxes
    // must grow, the random-source group must keep its height, and stackEnc must stay at 25
    // because its minimum and maximum heights are both 25.
    window->resize(window->width(), window->height() + 200);
    QTRY_VERIFY(ui.lsInputFilesEnc->height() > listHeight);
    QVERIFY(ui.txtEncryptionResult->height() > outputHeight);
    QCOMPARE(ui.grpRandom->height(), randomHeight);
    QCOMPARE(ui.stackEnc->height(), 25);
}

void TestMainForm::textsAreGermanSourceAfterSetupUi()
{
    const QMap<QString, QString> texts = formTexts(window);
    const QStringList differences = differencesFrom(texts, Shown::GERMAN_SOURCE);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
    // The count pins down the set of texts, so an added or dropped text fails even when every
    // present text matches.
    QCOMPARE(texts.size(), 138);
}

void TestMainForm::englishCatalogueTranslatesAllButTheTitle()
{
    const QMap<QString, QString> german = formTexts(window);
    installCatalogue(QStringLiteral("en"));
    const QMap<QString, QString> english = formTexts(window);
    const QStringList differences = differencesFrom(english, Shown::ENGLISH_CATALOGUE);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
    QCOMPARE(english.value(QStringLiteral("MainWindow.windowTitle")), QStringLiteral("Tarvel 0.5"));
    // Every text must change under English except the shortcuts and the window title, which stay
    // identical to the source.
    for (auto it = german.cbegin(); it != german.cend(); ++it) {
        if (it.key().endsWith(QLatin1String(".shortcut")) || it.key() == QLatin1String("MainWindow.windowTitle"))
            QCOMPARE(english.value(it.key()), it.value());
        else
            QVERIFY2(english.value(it.key()) != it.value(), qPrintable(it.key()));
    }
}

void TestMainForm::germanCatalogueChangesOnlyItsMends()
{
    const QMap<QString, QString> source = formTexts(window);
    installCatalogue(QStringLiteral("de"));
    QMap<QString, QString> german = formTexts(window);
    const QStringList differences = differencesFrom(german, Shown::GERMAN_CATALOGUE);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
    // take() removes the notice from german, so the final comparison covers every other text
    // against expected, which lacks the same key.
    QCOMPARE(german.take(QStringLiteral("trRetrievingANUData.text")), germanCatalogueRetrievingNotice());
    QMap<QString, QString> expected = source;
    expected.remove(QStringLiteral("trRetrievingANUData.text"));
    // Each catalogue text must differ from the source, otherwise it mends nothing. The source with
    // these texts put in must then equal the whole translated form.
    for (auto it = germanCatalogueTexts().cbegin(); it != germanCatalogueTexts().cend(); ++it) {
        QVERIFY2(expected.value(it.key()) != it.value(), qPrintable(it.key()));
        expected.insert(it.key(), it.value());
    }
    QCOMPARE(german, expected);
}

void TestMainForm::hiddenLabelsTranslateToThemselves_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("no catalogue") << QString();
    QTest::newRow("de") << QStringLiteral("de");
    QTest::newRow("en") << QStringLiteral("en");
}

void TestMainForm::hiddenLabelsTranslateToThemselves()
{
    QFETCH(QString, code);
    // The empty code of the first row runs with no catalogue installed.
    if (!code.isEmpty())
        installCatalogue(code);
    for (const QString &name : hiddenLabelNames()) {
        const QString shown = window->findChild<QLabel *>(name)->text();
        // Translating a label's own text in the "MainWindow" context must give it back unchanged,
        // whichever catalogue is installed.
        QCOMPARE(QCoreApplication::translate("MainWindow", shown.toUtf8().constData()), shown);
    }
}

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
