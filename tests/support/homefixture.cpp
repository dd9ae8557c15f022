/*
 * Points HOME at a temporary folder for the fixture's lifetime, then restores HOME and the default
 * locale.
 */
#include "tests/support/homefixture.h"

#include <QFile>

HomeFixture::HomeFixture()
    : m_hadHome(qEnvironmentVariableIsSet("HOME"))
    , m_previousHome(qgetenv("HOME"))
{
    // When the temporary folder could not be made, HOME keeps its previous value.
    if (m_dir.isValid())
        qputenv("HOME", QFile::encodeName(m_dir.path()));
}

HomeFixture::~HomeFixture()
{
    QLocale::setDefault(m_previousLocale);
    if (m_hadHome)
        qputenv("HOME", m_previousHome);
    else
        qunsetenv("HOME");
}
