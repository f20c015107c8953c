#pragma once
// The information form of the bank-movements screen: who created, modified and applied
// the document shown, with the dates, every box read-only. A hidden member of the
// screen's form group; shown, it locks the main form until "Aceptar" hides it.
#include "MovementReads.h"

#include "clases/forms/frmformsimple.h"

class QLineEdit;
class QPushButton;

class FrmInforma : public frmformsimple {
    Q_OBJECT
public:
    explicit FrmInforma(QWidget* parent = nullptr);

    // The names and dates into the boxes (an empty date shows blank).
    void fill(const movements::MovementReads::Information& info);

private:
    QLineEdit* box(const char* name);
    QLineEdit *m_createdBy, *m_created, *m_modifiedBy, *m_modified, *m_appliedBy, *m_applied;
    QPushButton* CmdAceptar = nullptr;
};
