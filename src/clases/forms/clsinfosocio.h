#pragma once
// The member information form: a hidden secondary form of a screen. The caller sets the
// member id (prpllaveasoc), shows the form and puts the focus in its member-id box
// txtcidasociad; the form shows that member's identity, name, known-as name, employer,
// payroll type and status. Typing another id in the box and leaving it shows that one.
// Its exit button hides it (exitRequested lets the owner put the focus back).
#include "frmformsimple.h"

class QLabel;
class QPushButton;
class lbtasociado;
class txttexcarc;

class clsinfosocio : public frmformsimple {
    Q_OBJECT
public:
    explicit clsinfosocio(QWidget* parent = nullptr);

    QString prpllaveasoc() const { return m_key; }
    // Sets the member and shows its data; false when no member has that id.
    bool setPrpllaveasoc(const QString& id);

    // The labels a screen may caption: "Código del " and "Identificación del " before the
    // member word, and the work-centre label.
    QLabel* lblCodigo = nullptr;
    QLabel* lblIdentificacion = nullptr;
    QLabel* lblCentroTrabajo = nullptr;
    // The member word beside each (the framework's variant 3).
    lbtasociado* lbtCodigo = nullptr;
    lbtasociado* lbtIdentificacion = nullptr;
    txttexcarc* txtcidasociad = nullptr;

signals:
    void exitRequested();

private:
    bool loadMember(const QString& id);
    QString m_key;
    txttexcarc *m_identity, *m_name, *m_known, *m_employer, *m_payroll, *m_status;
    QPushButton* m_exit;
};
