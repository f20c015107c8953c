#pragma once
// The self-service login of the member inquiry ("Control de ingreso"): the member's id
// and key (masked) and a check button; the exit button closes the screen.
#include "clases/forms/frmformsimple.h"

class asfpconaso;
class QLineEdit;
class QPushButton;

class frmingreso : public frmformsimple {
    Q_OBJECT
public:
    explicit frmingreso(asfpconaso* inquiry);
    // Shows the form with both boxes empty and enabled, the id box focused.
    void present();
    void focusId();
    QLineEdit* idBox() const { return m_id; }
    QLineEdit* keyBox() const { return m_key; }

    void reject() override;

private:
    asfpconaso* m_inquiry;
    QLineEdit* m_id;
    QLineEdit* m_key;
};
