#pragma once
#include <QString>

// Folder of the test fixtures (tests/data); VDU_TEST_DATA overrides the folder the build knows.
inline QString TestDataDir()
{
    return qEnvironmentVariable("VDU_TEST_DATA", QStringLiteral(VDU_TEST_DATA_DIR));
}
