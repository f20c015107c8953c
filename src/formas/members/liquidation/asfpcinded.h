#pragma once
// "Cambio de institución o tipo de deducción": after a liquidation that left loans with a
// balance, the member's employer and payroll type changed so those loans are deducted
// where he now is. A modal dialog over the member's row; Aceptar writes both in one
// statement, Cancelar leaves them.
#include "posting/DeductionChange.h"

#include <QDialog>

class Connection;
class QComboBox;
class QLabel;
class QPushButton;

namespace members::liquidation {

// The write behind the dialog: the member's employer and payroll type; false with the
// engine's text after our line.
bool changeDeduction(Connection& c, const QString& member, const QString& employer, const QString& payrollType,
                     QString* problem);

class asfpcinded : public QDialog {
    Q_OBJECT
public:
    asfpcinded(Connection& c, QString member, bool fromLiquidation, QWidget* parent = nullptr);
    // False when the lists could not be read (after its message).
    bool loaded() const { return m_loaded; }

private:
    bool fill(QComboBox* box, const QString& sql, const QString& current);
    void accept() override;

    Connection& m_conn;
    QString m_member;
    bool m_loaded = false;
    QComboBox* cmbinstitucion = nullptr;
    QComboBox* cmbtipoplani = nullptr;
    QPushButton* cmdaceptar = nullptr;
    QPushButton* cmdcancelar = nullptr;
};

// The liquidation's way to the dialog (met_cambioinsti).
class DeductionChangeDialog : public DeductionChangeScreen {
public:
    explicit DeductionChangeDialog(Connection& c, QWidget* parent = nullptr) : m_conn(c), m_parent(parent) {}
    void open(const QString& member, bool fromLiquidation) override;

private:
    Connection& m_conn;
    QWidget* m_parent;
};

}  // namespace members::liquidation
