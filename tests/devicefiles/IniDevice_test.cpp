/*
 * Checks that CopyIniDevice gives the destination lists of its own while the picture stays shared,
 * and that a null or identical argument changes nothing. The first test fills a source, copies it,
 * alters the copy and then looks for changes in the source.
 */
#include "devicefiles/IniDevice.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(IniDevice, CopyIniDeviceSharesNoListButThePicture)
{
    TIniDevice source;
    source.sName = QStringLiteral("WS600");
    source.JpegPicture = std::make_shared<QImage>(2, 2, QImage::Format_RGB32);
    TInterpreterSettings &s = source.DevicePara.InterpreterSettings;
    s.aConfigCmds << QStringLiteral("BR;Baudrate;;;;;;;");
    TVarekTelegramm tele;
    tele.aConfigInstValues << QStringLiteral("WG;;float;.;;;;;;;;;;;");
    s.aConfigTeleValues_ENG << tele;
    s.ModbusRTU.aRegisterDef << TModbusRTU_RegisterDef{};

    TIniDevice copy;
    CopyIniDevice(&source, &copy);
    TInterpreterSettings &c = copy.DevicePara.InterpreterSettings;
    // The changes reach different depths: appending to a list, replacing an element and appending
    // inside a nested telegram. A list shared at one of these levels would show the change in the
    // source.
    c.ModbusRTU.aRegisterDef << TModbusRTU_RegisterDef{};
    c.ModbusRTU.aConfigSensorStatus_ENG << TStatusConfig{};
    c.aConfigCmds[0] = QStringLiteral("changed;");
    c.aConfigTeleValues_ENG[0].aConfigInstValues << QStringLiteral("extra;");

    EXPECT_EQ(copy.sName, source.sName);
    EXPECT_EQ(s.ModbusRTU.aRegisterDef.size(), 1);
    EXPECT_TRUE(s.ModbusRTU.aConfigSensorStatus_ENG.isEmpty());
    EXPECT_EQ(s.aConfigCmds[0], QStringLiteral("BR;Baudrate;;;;;;;"));
    EXPECT_EQ(s.aConfigTeleValues_ENG[0].aConfigInstValues.size(), 1);

    // One picture, still alive when the copy goes.
    EXPECT_EQ(copy.JpegPicture.get(), source.JpegPicture.get());
    // Assigning an empty record gives up the copy's share of the picture; the source's shared
    // pointer has to keep the image alive.
    copy = TIniDevice();
    ASSERT_TRUE(source.JpegPicture);
    EXPECT_EQ(source.JpegPicture->width(), 2);
}

TEST(IniDevice, CopyIniDeviceWithoutSourceOrDestinationDoesNothing)
{
    TIniDevice dest;
    dest.sName = QStringLiteral("kept");
    CopyIniDevice(nullptr, &dest);
    EXPECT_EQ(dest.sName, QStringLiteral("kept"));
    // Has no result to check: the test passes here if the call returns without a crash.
    CopyIniDevice(&dest, nullptr);
    // Copying a record onto itself must not empty it first, or the name checked next would be
    // lost.
    CopyIniDevice(&dest, &dest);
    EXPECT_EQ(dest.sName, QStringLiteral("kept"));
}

}  // namespace
