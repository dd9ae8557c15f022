#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>

// A home folder of the test's own: while the fixture lives, HOME names a fresh temporary
// folder, so the settings file and the file dialogs' start folder are the test's own. When it
// goes, HOME and the default locale are as they were before, whatever the test set meanwhile.
//
//     std::optional<HomeFixture> home; // a member of the test class
//     void init() { QVERIFY(home.emplace().isValid()); }
//     void cleanup() { home.reset(); }
class HomeFixture
{
public:
    HomeFixture();
    ~HomeFixture();
    HomeFixture(const HomeFixture &) = delete;
    HomeFixture &operator=(const HomeFixture &) = delete;

    // Whether the folder was made; HOME names it only then.
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    bool m_hadHome;
    QByteArray m_previousHome;
    QLocale m_previousLocale; // the default locale when the fixture was made
};
