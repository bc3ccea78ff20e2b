#pragma once
#include "interpreter/InterpreterSettings.h"

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;

// The protocol settings the terminal's reader thread works with, as a tree.
class TInterpreterInfo_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TInterpreterInfo_Form(QWidget *parent = nullptr);
    // Re-applies the window's texts in the current language; also on a language change.
    void RetranslateUi();

    void SetInterpreterDetails(const TInterpreterSettings &settings);

    QTreeWidget *TreeView1;

protected:
    void changeEvent(QEvent *event) override;
};

// A terminator as "#" and two hexadecimal digits per character ("#0D#0A"); takes the stored
// escape notation and raw characters alike.
QString TerminatorAsHex(const QString &terminator);
