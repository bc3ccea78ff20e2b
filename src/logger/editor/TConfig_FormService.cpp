// The status tab's service tool bar: storing on and off, deleting all archives, reset, and setting
// the logger's date and time from the pickers (or from now, with the check boxes ticked).
#include "logger/editor/TConfig_Form.h"

#include "logger/editor/NamedButton.h"
#include "logger/transfer/TVkrJobEngine.h"
#include "ui/TFlowLayout.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

// Builds the service tool bar at the top of the status tab and ties its buttons to the job engine.
// The bar has to be built before the signals are connected, because the connections use the
// widgets and the timer created there. Storing, deleting and reset start a fixed job, while
// setting the date or time first reads its picker at the click. The timer keeps a picker on the
// current date or time while its check box is ticked, so the pickers are the one source for what
// is sent.
void TConfig_Form::SetUpServiceControls()
{
    BuildServiceToolBar();
    ConnectServiceControls();
}

void TConfig_Form::BuildServiceToolBar()
{
    auto *bar = new QWidget(Status_TabSheet);
    bar->setObjectName(QStringLiteral("Service_ToolBar"));
    // Wraps where the window is too narrow for the whole row.
    auto *row = new TFlowLayout(bar);
    EnableStore_ToolButton = NewNamedButton<QToolButton>(bar, "EnableStore_ToolButton", tr("Speicherung starten"));
    DisableStore_ToolButton = NewNamedButton<QToolButton>(bar, "DisableStore_ToolButton", tr("Speicherung stoppen"));
    DeleteAllArchives_ToolButton =
        NewNamedButton<QToolButton>(bar, "DeleteAllArchives_ToolButton", tr("Alle Archive löschen"));
    ResetVKR_ToolButton = NewNamedButton<QToolButton>(bar, "ResetVKR_ToolButton", tr("Reset"));
    Datum_DateTimePicker = new QDateEdit(QDate(2000, 1, 1), bar);
    Datum_DateTimePicker->setObjectName(QStringLiteral("Datum_DateTimePicker"));
    // The logger counts years from 2000; an earlier date has no number it understands.
    Datum_DateTimePicker->setMinimumDate(QDate(2000, 1, 1));
    Datum_DateTimePicker->setCalendarPopup(true);
    UseActDate_CheckBox = new QCheckBox(tr("Aktuelles Datum"), bar);
    UseActDate_CheckBox->setObjectName(QStringLiteral("UseActDate_CheckBox"));
    SetDate_ToolButton = NewNamedButton<QToolButton>(bar, "SetDate_ToolButton", tr("Datum setzen"));
    Uhrzeit_DateTimePicker = new QTimeEdit(QTime(0, 0), bar);
    Uhrzeit_DateTimePicker->setObjectName(QStringLiteral("Uhrzeit_DateTimePicker"));
    Uhrzeit_DateTimePicker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    UseActTime_CheckBox = new QCheckBox(tr("Aktuelle Uhrzeit"), bar);
    UseActTime_CheckBox->setObjectName(QStringLiteral("UseActTime_CheckBox"));
    SetTime_ToolButton = NewNamedButton<QToolButton>(bar, "SetTime_ToolButton", tr("Uhrzeit setzen"));
    for (QWidget *w : std::initializer_list<QWidget *>{EnableStore_ToolButton, DisableStore_ToolButton,
                                                       DeleteAllArchives_ToolButton, ResetVKR_ToolButton,
                                                       Datum_DateTimePicker, UseActDate_CheckBox, SetDate_ToolButton,
                                                       Uhrzeit_DateTimePicker, UseActTime_CheckBox, SetTime_ToolButton})
        row->addWidget(w);
    // Only a box layout can insert at a position. With another kind of layout the bar stays a
    // child of the tab but is given no place in it.
    if (auto *layout = qobject_cast<QBoxLayout *>(Status_TabSheet->layout()))
        layout->insertWidget(0, bar);

    DateTime_Timer = new QTimer(this);
    DateTime_Timer->setObjectName(QStringLiteral("DateTime_Timer"));
    // Two ticks per second keep the seconds in the time picker at most about half a second behind
    // the clock.
    DateTime_Timer->setInterval(500);
    DateTime_Timer->start();
}

void TConfig_Form::ConnectServiceControls()
{
    TVkrJobEngine *engine = m_engine.get();
    ConnectJobStarter(EnableStore_ToolButton, VKR_JOB_STORE_ON);
    ConnectJobStarter(DisableStore_ToolButton, VKR_JOB_STORE_OFF);
    ConnectJobStarter(DeleteAllArchives_ToolButton, VKR_JOB_DELETE_ARCHIVES);
    ConnectJobStarter(ResetVKR_ToolButton, VKR_JOB_RESET);
    ConnectStarter(SetDate_ToolButton, [this] { SetDate_ToolButtonClick(); });
    ConnectStarter(SetTime_ToolButton, [this] { SetTime_ToolButtonClick(); });
    connect(DateTime_Timer, &QTimer::timeout, this, &TConfig_Form::DateTime_TimerTimer);
    // The two storing buttons follow the state the engine reports, not the click: started = true
    // leaves only the stop button enabled, false only the start button.
    connect(engine, &TVkrJobEngine::storingStateChanged, this, [this](bool started) {
        EnableStore_ToolButton->setEnabled(!started);
        DisableStore_ToolButton->setEnabled(started);
    });
}

void TConfig_Form::SetDate_ToolButtonClick()
{
    // The check box needs no test here: when it is ticked, the timer has already put the current
    // date into the picker.
    m_engine->StartSetDateAfterProbe(Datum_DateTimePicker->date());
}

void TConfig_Form::SetTime_ToolButtonClick()
{
    // The picker follows the clock every 500 ms; the second ahead covers the way to the logger.
    QTime time = Uhrzeit_DateTimePicker->time();
    // A picker at 12:00:05 gives 12:00:06. addSecs wraps at midnight, so 23:59:59 becomes
    // 00:00:00. A time entered by hand, with the box clear, goes out unchanged.
    if (UseActTime_CheckBox->isChecked())
        time = time.addSecs(1);
    m_engine->StartSetTimeAfterProbe(time);
}

void TConfig_Form::DateTime_TimerTimer()
{
    if (PageControl1->currentWidget() != Status_TabSheet)
        return;
    // One reading serves both pickers, so date and time cannot come from different sides of
    // midnight. A clock set in m_clock takes the place of the system clock.
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTime();
    if (UseActTime_CheckBox->isChecked())
        Uhrzeit_DateTimePicker->setTime(now.time());
    if (UseActDate_CheckBox->isChecked())
        Datum_DateTimePicker->setDate(now.date());
}
