// The tests of the logger transfer share one application object.
#include <QApplication>
#include <gtest/gtest.h>

namespace {

class QtApplicationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv, so they must outlive it; hence static.
        static int argc = 1;
        static char name[] = "vdu_logger_transfer_tests";
        static char *argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
    }
    void TearDown() override { delete m_app; }

private:
    QApplication *m_app = nullptr;
};

// Registered during static initialisation, before the tests run. GoogleTest owns and deletes the
// environment, so nothing here may delete it.
[[maybe_unused]] const ::testing::Environment *const g_env =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
