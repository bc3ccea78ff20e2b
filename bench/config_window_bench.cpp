// One keystroke in the configuration window's station name, from the edit's change until the
// difference marks and the undo snapshot are done, with 100 channels in use and a full undo
// history, against a bare loop that compares the working copy with every snapshot, in the same
// run (goal: under 16 ms, a frame, and within 2x the loop).
#include "logger/editor/GenSettingsPages.h"
#include "logger/editor/TConfig_Form.h"
#include "logger/editor/TGenSettingsView.h"
#include "logger/model/VkrDescHelpers.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The bench answers nothing and shows nothing.
class SilentPrompts : public IPrompts
{
public:
    void Message(const QString &, const QString &, Icon) override {}
    bool Question(const QString &, const QString &) override { return false; }
    Answer QuestionYesNoAbort(const QString &, const QString &) override { return Answer::Abort; }
    bool InputQuery(const QString &, const QString &, QString &) override { return false; }
    QString SaveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString OpenFileName(const QString &, const QString &, const QString &) override { return {}; }
};

TVkrConfig BenchConfig()
{
    TVkrConfig cfg;
    DeInitDevDescList(cfg.devices);
    DeInitChDescList(cfg.channels);
    cfg.devices[0].uDevType = enDevType_UNIVERSALLOGGER;
    for (int d = 1; d <= 4; ++d) {
        DeviceDesc_t &dev = cfg.devices[static_cast<std::size_t>(d)];
        dev.uDevType = enDevType_CommonSensor;
        dev.uComPortNo = d % 2 == 0 ? COM1 : COM2;
        dev.uBusID = static_cast<uint8_t>(d);
    }
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        ChannelDesc_t &ch = cfg.channels[static_cast<std::size_t>(i)];
        ch.uChType = enChType_MEAN;
        ch.uAdcChannel = i < 20 ? enAdcCh_extADC_1 : i < 90 ? enAdcCh_COMMON_SENSOR : enAdcCh_FORMULA_RPN;
        ch.uDevDescIndex = static_cast<uint8_t>(i < 20 ? 0 : i < 90 ? 1 + i % 4 : 10);
        ch.uTotDigits = 6;
        ch.uPostDigits = 2;
        SetChName_ger(&ch, QStringLiteral("Kanal %1").arg(i));
        SetChName_eng(&ch, QStringLiteral("Channel %1").arg(i));
    }
    return cfg;
}

// Distinct five-letter names, so every keystroke leaves a state the history does not hold.
QString Name(int i)
{
    return QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0'));
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SilentPrompts prompts;
    SetPrompts(&prompts);
    {
        TConfig_Form form;
        form.State.Cfg_PC = BenchConfig();
        form.State.Cfg_Logger = form.State.Cfg_PC;
        form.DisplayChannelConfiguration(-1, -1);
        // A full history of configurations unlike the ones the keystrokes make.
        TVkrConfig old = form.State.Cfg_PC;
        form.State.aUndoRedo.clear();
        for (int i = 0; i < VKR_UNDO_MAX_SNAPSHOTS; ++i) {
            old.genSett.uAB_no = static_cast<uint32_t>(100000 + i);
            form.State.aUndoRedo.push_back(old);
        }
        form.State.iUndoRedoIndex = VKR_UNDO_MAX_SNAPSHOTS - 1;
        QLineEdit *edit = form.GenSettingsView().Controls().Station_Name_Edit;

        constexpr int kRuns = 201;
        std::vector<double> keystroke;
        std::vector<double> loop;
        int equal = 0;
        for (int i = 0; i < kRuns; ++i) {
            QElapsedTimer t;
            t.start();
            edit->setText(Name(i));
            keystroke.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);

            t.restart();
            for (const TVkrConfig &snapshot : form.State.aUndoRedo)
                equal += snapshot == form.State.Cfg_PC ? 1 : 0;
            loop.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
        const double k = Median(keystroke);
        const double l = Median(loop);
        std::printf("config window: keystroke in Station_Name_Edit until marks and snapshot, 100 channels, %zu "
                    "snapshots: median %.2f ms (goal < 16 ms)\n",
                    form.State.aUndoRedo.size(), k);
        std::printf("config window: bare loop comparing the working copy with every snapshot: median %.2f ms; "
                    "keystroke / loop = %.2f (goal <= 2.00) [%d equal]\n",
                    l, k / l, equal);
    }
    SetPrompts(nullptr);
    return 0;
}
