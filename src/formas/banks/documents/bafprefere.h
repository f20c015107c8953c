#pragma once
// The documents that use a bank reference: a modal list opened by the save of a bank
// document when the typed reference is already held for its bank, account and type.
// Given the reference, the bank, the account and the type; it lists, newest first, the
// account, type, number, date, amount, beneficiary and status of every document whose
// reference row matches, and hands nothing back.
#include "clases/forms/frmformsimple.h"
#include "db/Cursor.h"

class CursorGrid;
class QLabel;
class cmdsalirforma;

class bafprefere : public frmformsimple {
    Q_OBJECT
public:
    bafprefere(const QString& reference, const QString& bank, const QString& account, const QString& type,
               QWidget* parent = nullptr);

    // The documents listed (read when the dialog is built).
    const Cursor& documents() const { return m_documents; }
    // Builds the dialog and runs it modally.
    static void list(const QString& reference, const QString& bank, const QString& account, const QString& type,
                     QWidget* parent = nullptr);

private:
    bool read(const QString& reference, const QString& bank, const QString& account, const QString& type);

    Cursor m_documents;
    QLabel* lblReferencia = nullptr;
    CursorGrid* grdDocumentos = nullptr;
    cmdsalirforma* cmdSalir = nullptr;
};
