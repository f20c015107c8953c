#pragma once
// The member's salary data for client 0302 (FrmformDatos): net salary, debts with the
// company, instalments to an outside bank and the salary garnishment, read-only, shown
// in place of the main form, which its exit shows again.
#include "clases/forms/frmformsimple.h"

class Connection;
class Cursor;

class FrmformDatos : public frmformsimple {
    Q_OBJECT
public:
    explicit FrmformDatos(QWidget* parent = nullptr);
    // met_cargardatos_krumbetal: the seven columns of the member into curDatosKrumbe and
    // the fields; a missing row or a failed read shows zeros and "No".
    void met_cargardatos_krumbetal(Connection& c, const QString& memberId, Cursor& row);
    QWidget* mainForm = nullptr;
};
