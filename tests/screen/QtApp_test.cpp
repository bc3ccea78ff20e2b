// The widget tests of this program share one application object.
#include "support/AppEnvironment.h"

#include <QApplication>

[[maybe_unused]] static const ::testing::Environment *const g_env =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment<QApplication>);
