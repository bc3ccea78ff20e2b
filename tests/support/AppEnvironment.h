#pragma once
// The one application object of a test program: a QCoreApplication made on first need by tests
// whose links run socket events, or a widget application for a whole test program.
#include <QCoreApplication>

#include <gtest/gtest.h>

inline void EnsureCoreApplication()
{
    static int argc = 1;
    static char name[] = "vdu_tests";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        static QCoreApplication app(argc, argv);
}

// Registered once per widget test program: AddGlobalTestEnvironment(new QtApplicationEnvironment<QApplication>).
template <typename Application>
class QtApplicationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "vdu_tests";
        static char *argv[] = {name, nullptr};
        m_app = new Application(argc, argv);
    }
    void TearDown() override { delete m_app; }

private:
    Application *m_app = nullptr;
};

// An application object for one test, gone with it and with whatever it still had queued.
struct ScopedCoreApplication
{
    int argc = 1;
    char arg0[8] = "tests";
    char *argv[2] = {arg0, nullptr};
    QCoreApplication app{argc, argv};
};
