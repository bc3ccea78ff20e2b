/*
 * Gives derived dialogs their common way of closing, placing and translating themselves. Esc and
 * the window's close button both end in reject(), which closes with mrCancel, while a language
 * change event leads to RetranslateUi.
 */
#include "ui/TChoiceDialog.h"

#include "ui/Language.h"

#include <QEvent>

#include <QGuiApplication>
#include <QScreen>

TChoiceDialog::TChoiceDialog(QWidget *parent) : QDialog(parent)
{
    setModal(true);
}

void TChoiceDialog::reject()
{
    // QDialog's own rejection would give 0, which the callers would read as a choice.
    done(mrCancel);
}

void TChoiceDialog::showEvent(QShowEvent *event)
{
    if (m_bCenterOnScreen) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            // The size must be settled first, since the centred top-left corner is worked out from
            // it.
            adjustSize();
            QRect r = frameGeometry();
            r.moveCenter(screen->availableGeometry().center());
            move(r.topLeft());
        }
    }
    QDialog::showEvent(event);
}

void TChoiceDialog::RetranslateUi()
{
    RetranslateFormTexts(this);
}

void TChoiceDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}
