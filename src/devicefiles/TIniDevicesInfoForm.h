#pragma once
#include <QWidget>

class QTreeWidget;
class TIniDeviceList;

// Read-only view of the loaded descriptions: each with its telegrams and their items and with its
// Modbus registers, rebuilt every time the window is shown.
class TIniDevicesInfoForm : public QWidget
{
    Q_OBJECT
public:
    explicit TIniDevicesInfoForm(const TIniDeviceList &list, QWidget *parent = nullptr);
    // Re-applies the window's texts in the current language; also on a language change.
    void RetranslateUi();

    void FormShow();

    QTreeWidget *TreeView1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    const TIniDeviceList &m_list;

protected:
    void changeEvent(QEvent *event) override;
};
