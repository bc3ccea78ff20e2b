/*
 * Shows how far a configuration job has come and records the wish to stop it. InitHeader() has to
 * come first for each job, as it sets title and range and clears the stop flag; StepBy() then
 * moves the bar. The button only raises the flag, which is read through GetAbortState(); the
 * window stays open.
 */
#include "logger/transfer/TReadWriteCfgProgress_Form.h"

#include "ui/Language.h"

#include <QEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TReadWriteCfgProgress_Form::TReadWriteCfgProgress_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReadWriteCfgProgress_Form"));
    // Shown above the configuration window without taking its input.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    RW_CFG_ProgressBar = new QProgressBar(this);
    RW_CFG_ProgressBar->setObjectName(QStringLiteral("RW_CFG_ProgressBar"));
    // A range of 0 to 0 makes Qt show a busy bar until InitHeader() gives a real maximum.
    RW_CFG_ProgressBar->setRange(0, 0);
    RW_CFG_ProgressBar->setValue(0);
    RW_CFG_ProgressBar->setMinimumWidth(320);
    Abbruch_Button = new QPushButton(tr("Abbruch"), this);
    Abbruch_Button->setObjectName(QStringLiteral("Abbruch_Button"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RW_CFG_ProgressBar);
    layout->addWidget(Abbruch_Button, 0, Qt::AlignHCenter);
    connect(Abbruch_Button, &QPushButton::clicked, this, &TReadWriteCfgProgress_Form::Abbruch_ButtonClick);
    RetranslateUi();
    adjustSize();
}

void TReadWriteCfgProgress_Form::RetranslateUi()
{
    RetranslateFormTexts(this);
    if (m_bHeaderShown)
        setWindowTitle(m_bRead ? tr("Lesen der Konfiguration") : tr("Schreiben der Konfiguration"));
}

void TReadWriteCfgProgress_Form::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}

void TReadWriteCfgProgress_Form::InitHeader(bool bRead, int iMax)
{
    m_bRead = bRead;
    m_bHeaderShown = true;
    setWindowTitle(bRead ? tr("Lesen der Konfiguration") : tr("Schreiben der Konfiguration"));
    RW_CFG_ProgressBar->setRange(0, std::max(iMax, 0));
    // setRange() keeps a value that fits the new range, so without this the bar would start at the
    // last job's position.
    RW_CFG_ProgressBar->setValue(0);
    bAbort = false;
}

void TReadWriteCfgProgress_Form::SetPosition(int iTop, int iLeft, int iWidth, int iHeight)
{
    // A rectangle at left 100 with width 800 and a window 340 wide give 100 + 400 - 170 = 330.
    move(iLeft + iWidth / 2 - width() / 2, iTop + iHeight / 2 - height() / 2);
}

void TReadWriteCfgProgress_Form::StepBy(int n)
{
    // QProgressBar ignores values above its maximum: without the limit, a step of 10 from 95 of
    // 100 would leave the bar at 95.
    RW_CFG_ProgressBar->setValue(std::min(RW_CFG_ProgressBar->value() + n, RW_CFG_ProgressBar->maximum()));
}

int TReadWriteCfgProgress_Form::Position() const
{
    return RW_CFG_ProgressBar->value();
}

int TReadWriteCfgProgress_Form::Maximum() const
{
    return RW_CFG_ProgressBar->maximum();
}

void TReadWriteCfgProgress_Form::Abbruch_ButtonClick()
{
    bAbort = true;
}
