// Several ports searched at once, each by its own reader thread, as the device search does.

#include "AutoDetectFixture.h"
#include "sim/IdentSimInstrument.h"

#include <algorithm>
#include <memory>
#include <vector>

#if defined(__SANITIZE_THREAD__)
// The time stamps of the logs read the local time; glibc's tzset guards its state with an internal
// lock that ThreadSanitizer cannot see, so concurrent reader threads look like a race there.
extern "C" const char *__tsan_default_suppressions() { return "race:tzset_internal\n"; }
#endif

TEST(AutoDetectSearch, SeveralPortsAreSearchedInParallel)
{
    struct Instrument
    {
        int port;
        int busId;
        int rate;
    };
    const Instrument instruments[] = {{90, 1, 9600}, {91, 2, 19200}, {92, 3, 57600}};
    std::vector<std::unique_ptr<SearchPort>> ports;
    std::vector<std::unique_ptr<IdentSimInstrument>> sims;
    for (const Instrument &i : instruments) {
        ports.push_back(std::make_unique<SearchPort>(i.port));
        ASSERT_EQ(ports.back()->opened, 0);
        sims.push_back(std::make_unique<IdentSimInstrument>(i.busId));
        IdentSimInstrument::presetSensor(*sims.back());
        sims.back()->attachPty(ports.back()->pty.master(), i.rate);
        sims.back()->start();
        ports.back()->reader.SetBaudrates4AutoDetect(kFourRates);
    }
    // Post all, then collect as the search timer does.
    std::vector<TReaderCmd> cmds(ports.size());
    std::vector<bool> done(ports.size(), false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::count(done.begin(), done.end(), true) < int(ports.size()) && std::chrono::steady_clock::now() < deadline) {
        for (size_t i = 0; i < ports.size(); ++i) {
            if (done[i])
                continue;
            cmds[i].sCmd = QStringLiteral("%AUTO_DETECT%");
            done[i] = ports[i]->reader.ExecCmd(cmds[i]) == 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (size_t i = 0; i < ports.size(); ++i) {
        ASSERT_TRUE(done[i]) << i;
        EXPECT_TRUE(accepted(cmds[i])) << i;
        const TAutoDetectDevPara res = parse(cmds[i]);
        EXPECT_EQ(res.sPort, QStringLiteral("COM%1").arg(instruments[i].port)) << i;
        EXPECT_EQ(res.sBaudrate, QString::number(instruments[i].rate)) << i;
        EXPECT_EQ(res.sId, QStringLiteral("0%1").arg(instruments[i].busId)) << i;
    }
}
