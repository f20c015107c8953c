#pragma once
// The cash-desk screen tests: user ANA signed in on both engines, small writers of the
// rows the set-up screens read (application users, cash-desk users, payment types,
// concepts, movement types, employers, products, credit lines, currencies) and readers.
#include "ModalScript.h"
#include "PdfRecorder.h"
#include "Screenshots.h"
#include "ScreenTestHelpers.h"
#include "SignedInTest.h"

#include "clases/maintenance/MaintenanceGroup.h"
#include "formas/cashdesk/CashdeskScreens.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

class CashdeskTest : public SignedInTest {
protected:
    QStringList rows(const QString& sql, const Params& params = {}) {
        Cursor c;
        EXPECT_TRUE(conn().exec(sql, params, &c)) << conn().lastError().toStdString();
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) {
            QStringList values;
            for (int i = 0; i < c.columnCount(); ++i) values << c.value(r, i).toString();
            out << values.join(u'/');
        }
        return out;
    }
    // An application user (active person unless told) and, with a type, its cash-desk row.
    void addUser(const QString& code, const QString& name, const QString& status = QStringLiteral("A"),
                 const QString& group = QStringLiteral("N")) {
        exec("INSERT INTO geadminusu (ccodigousu, cnomusuari, cstatususu, cesungrupo) VALUES (?, ?, ?, ?)",
             {code, name, status, group});
    }
    void addCashier(const QString& code, const QString& type = QStringLiteral("C")) {
        exec("INSERT INTO causuarios (ccodusuaca, cclaveusua, ctipousuar) VALUES (?, 'x', ?)", {code, type});
    }
    // The payment types a test lays out replace those the schema gives a new installation.
    void addPaymentType(const QString& code, const QString& name, const QString& who = QStringLiteral("C")) {
        if (!ownPaymentTypes) exec("DELETE FROM catipoabon");
        ownPaymentTypes = true;
        exec("INSERT INTO catipoabon (ccodtipabo, cdetatipab, cquienutil) VALUES (?, ?, ?)", {code, name, who});
    }
    bool ownPaymentTypes = false;
    void addCreditConcept(const QString& code, const QString& name) {
        exec("INSERT INTO crconcepto (ccodconcep, cdetaconce) VALUES (?, ?)", {code, name});
    }
    void addExtraConcept(const QString& code, const QString& name) {
        exec("INSERT INTO caconcextr (ccodconcep, cdetaconce) VALUES (?, ?)", {code, name});
    }
    void addMovementType(const QString& code, const QString& name) {
        exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, cdescripci, coperadora) VALUES (?, ?, ?, '+')",
             {code, name, name});
    }
    void addEmployer(const QString& code, const QString& name) {
        exec("INSERT INTO asinttrab (cinstasoc, cnombinsti) VALUES (?, ?)", {code, name});
    }
    void addProduct(const QString& code, const QString& name) {
        exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc) VALUES (?, ?)", {code, name});
    }
    void addLine(const QString& code, const QString& name) {
        exec("INSERT INTO crcodlinea (ccodigolin, cdetalleli) VALUES (?, ?)", {code, name});
    }
    void addCurrency(const QString& code, const QString& name) {
        exec("INSERT INTO comoneda (ccodmoneda, cdescmoned) VALUES (?, ?) ON CONFLICT (ccodmoneda) DO NOTHING", {code, name});
    }
    // The audit lines of an action ("1", "2", "3", "20") of a screen.
    qint64 auditLines(const QString& screen, const QString& action) {
        return number("SELECT COUNT(*) FROM gebitacora WHERE cformasist = ? AND caccioneje = ?", {screen, action});
    }
};

