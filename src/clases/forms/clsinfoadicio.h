#pragma once
// The additional-information window of a member: the member's additional information
// (asmaestras.cinfoadici) and message (cmensaofic), read-only, in a window of its own
// that goes away when closed.
#include <QDialog>

class clsinfoadicio : public QDialog {
    Q_OBJECT
public:
    // Reads the member's texts; a failed read shows the boxes empty.
    explicit clsinfoadicio(const QString& memberId, QWidget* parent = nullptr);
};
