#pragma once
// The drafts in transit at desk "001" (the window fixture, cashier CAJ01, currency "001"):
// members M1 "Luis Mora" and M2 "Ana Solís" of employer E1, which CAJ01 serves; credit
// lines L1 "Vivienda" and L3 "Rápido" (modality "R") taken at the desk and L2
// "Personal" not; payment types 0001 "Abono regular" ("+") and 0002 "Retiro de
// crédito" ("-"); concept C1 "Principal"; products P1 "Ahorro navideño" and P2 "Ahorro
// vista" (which shows the instance's own description) with movement types 01 "Depósito
// ahorro" ("+") and 02 "Retiro ahorro" ("-"); certificate movement types D1 "Inversión"
// ("+") and R1 "Pago de cupón" ("-"). `addDraft` writes a pending draft in "001".
#include "formas/cashdesk/window/WindowFixture.h"

#include "formas/cashdesk/drafts/DraftList.h"
#include "formas/cashdesk/drafts/DraftPassing.h"

class DraftsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signIn(QStringLiteral("CAJ01"));
        globalsForUpdate().vpbdfechahoy = today;
        addCurrency("001", "Colones");
        addEmployer("E1", "Patrono Uno");
        exec("INSERT INTO cainstxcaj (ccodusuaca, cinstasoc) VALUES ('CAJ01', 'E1')");
        exec("INSERT INTO asmaestras (cidasociad, cnombrecom, cinstuasoc, ctipoplani) VALUES"
             " ('M1', 'Luis Mora', 'E1', '01'), ('M2', 'Ana Solís', 'E1', '01')");
        exec("INSERT INTO crcodlinea (ccodigolin, cdetalleli, cmodalidad) VALUES ('L1', 'Vivienda', 'N'),"
             " ('L2', 'Personal', 'N'), ('L3', 'Rápido', 'R')");
        exec("INSERT INTO calinxcaja (ccodigolin, ccodigocaj) VALUES ('L1', '001'), ('L3', '001'), ('L2', '002')");
        exec("DELETE FROM catipoabon");   // the drafts' own payment types, not the installation's
        exec("INSERT INTO catipoabon (ccodtipabo, cdetatipab, cquienutil, ccodoperad) VALUES"
             " ('0001', 'Abono regular', 'C', '+'), ('0002', 'Retiro de crédito', 'C', '-')");
        addCreditConcept("C1", "Principal");
        exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, casidestra, cutilcajas) VALUES"
             " ('P1', 'Ahorro navideño', 'N', 'N'), ('P2', 'Ahorro vista', 'S', 'S')");
        exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, cdescripci, coperadora) VALUES"
             " ('01', 'Depósito ahorro', '', '+'), ('02', 'Retiro ahorro', '', '-')");
        exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, cdescripci, nmtoprinci, nmtointere) VALUES"
             " ('M1', 'P1', '001', 'Navidad', 500, 20), ('M1', 'P2', '002', 'Mi ahorro', 300, 0)");
        exec("INSERT INTO ivtipmovim (ccodmovimi, cnombremov, coperadora) VALUES ('D1', 'Inversión', '+'),"
             " ('R1', 'Pago de cupón', '-')");
    }

    // A pending draft of `member` in "001" made today at 08:00 by CAJ01, observation
    // "Giro <n>.": a loan draft ("CR") on line `item`, operation "OP<n>" and payment type
    // `paymentType`; a product draft ("PR") on product `item` and `instance`; a
    // certificate draft ("CD") names only its movement type; `movement` is the concept or movement type.
    void addDraft(qint64 number, const char* member, const char* kind, const char* item, const char* movement,
                  const char* amount, const char* instance = "", const char* paymentType = "0001") {
        const QString k = QString::fromLatin1(kind);
        const bool loan = k == u"CR", product = k == u"PR";
        const Decimal value = Decimal::fromString(QString::fromLatin1(amount));
        exec("INSERT INTO cagirotran (nconstrans, cidasociad, corigdeduc, ccodigolin, cnumoperac, ccoddeducc, cnumdeducc,"
             " ccodconcep, ccodtipabo, nmontotran, namorprinc, ccodmoneda, cstatustra, cmovianula, corigenmov,"
             " dfechacrea, ccodigousu, cobservaci, cplanitran, ncuotcance) VALUES"
             " (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '001', 'P', 'N', '', ?, 'CAJ01', ?, 'S', 1)",
             {number, QString::fromLatin1(member), k, loan ? QString::fromLatin1(item) : QString(),
              loan ? QStringLiteral("OP%1").arg(number) : QString(), product ? QString::fromLatin1(item) : QString(),
              QString::fromLatin1(instance), QString::fromLatin1(movement), loan ? QString::fromLatin1(paymentType) : QString(),
              value, value, at(today, 8), QStringLiteral("Giro %1.").arg(number)});
    }
    void setDraft(qint64 number, const char* assignments, const Params& values = {}) {
        Params p = values;
        p.push_back(number);
        exec(QStringLiteral("UPDATE cagirotran SET %1 WHERE nconstrans = ?").arg(QString::fromLatin1(assignments)), p);
    }

    cashdesk::drafts::DraftListContext listContext(const char* client = "") const {
        return {QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("CAJ01"), today,
                Installation::fixed(QString::fromLatin1(client))};
    }
    static QList<qint64> numbers(const cashdesk::drafts::DraftRows& rows) {
        QList<qint64> out;
        for (const auto& r : rows) out << r.nconstrans;
        return out;
    }
};
