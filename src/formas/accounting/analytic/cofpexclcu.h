#pragma once
// The account-exclusion picker of the analytic ledger: a check box for each posting
// account between the two codes whose currency is known, in code order. On "Aceptar" the
// marked positions (1 = the first account of the list) go to the caller as
// prp_elemselected, "2,4", and the caller's met_guardarcuentas turns them into codes.
//
// Controls: lstcuentas (the accounts, checkable), cmdaceptar, cmdcancelar.
#include "clases/forms/frmformsimple.h"

#include <QString>

class QListWidget;

// What the picker needs of the screen that opens it.
class ExclusionCaller {
public:
    virtual ~ExclusionCaller() = default;
    virtual void setElemSelected(const QString& positions) = 0;   // prp_elemselected
    virtual bool met_guardarcuentas() = 0;
};

class cofpexclcu : public frmformsimple {
    Q_OBJECT
public:
    // `first` and `last`: the codes with the mask's separators.
    cofpexclcu(QWidget* parent, const QString& first, const QString& last, ExclusionCaller& caller);

    QListWidget* accounts() const { return lstcuentas; }
    // The marked positions as the caller receives them ("2,4").
    QString markedPositions() const;

private:
    void confirm();

    ExclusionCaller& m_caller;
    QListWidget* lstcuentas = nullptr;
};
