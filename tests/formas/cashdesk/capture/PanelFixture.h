/*
 * Runs a real LinePanel against lambdas that answer from the fixture's own members, so a test
 * steers the panel by changing those members. SetUp fills the facts and services first; a test
 * then adjusts them and calls panel(). Several lambdas look at the members only when called, so a
 * change to them can still count after the panel is built. Saved lines go to the shared receipt,
 * which outlasts each panel, so a test that builds several has to clear it between them.
 */
#pragma once
// The line panel with scripted services: member "100" with loan OP1 of line L1 (instalment
// 100, charges 5, balance 60) and loan OP2 of line L1 with a guarantor, product P1 with
// instance 001 (principal 300, interest 12, quota 25, minimum quota 50) and a cancelling withdrawal
// type, and two extraordinary concepts. Messages go to scripted dialogs.
#include "ScriptedDialogs.h"

#include "formas/cashdesk/capture/LinePanel.h"

#include <gtest/gtest.h>

using namespace cashdesk::capture;
using cashdesk::LineAmounts;

// For amounts with decimals, read from text so that no binary rounding gets in.
inline Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

// SetUp scripts only what opening a panel and distributing an amount need. A test that reaches the
// freezes, the large-transaction alert or the recalculations sets those services itself.
class PanelFixture : public ::testing::Test {
protected:
    QDate today{2024, 3, 20};
    ScriptedDialogs dialogs;
    // Declared after the dialogs it points the messages to, so it is also destroyed before them.
    std::unique_ptr<DialogsInstaller> installed;
    cashdesk::window::ReceiptCapture capture;
    PanelFacts facts;
    LineServices services;
    std::vector<QString> calls;   // what the services were asked, in order
    Decimal surplus;               // what the credit distribution leaves over
    bool distributionRefuses = false;

    void SetUp() override {
        installed = std::make_unique<DialogsInstaller>(dialogs);
        facts.memberId = QStringLiteral("100");
        facts.memberName = QStringLiteral("ANA MORA");
        facts.currency = QStringLiteral("001");
        facts.user = QStringLiteral("ANA");
        facts.today = today;
        facts.linesPerReceipt = 10;
        facts.cashBalance = Decimal(1000);
        services.cargar_creditos = [] {
            cashdesk::lists::CreditLists c;
            c.cur_lineas = {{QStringLiteral("Consumo"), QStringLiteral("L1")}};
            cashdesk::lists::ListedLoan l1, l2;
            l1.cnumoperac = QStringLiteral("OP1");
            l1.ccodigolin = QStringLiteral("L1");
            l2.cnumoperac = QStringLiteral("OP2");
            l2.ccodigolin = QStringLiteral("L1");
            c.cur_creditos = {l1, l2};
            c.cur_concxlin = {{QStringLiteral("Consumo"), QStringLiteral("Abono"), QStringLiteral("C1"), QStringLiteral("L1"), {}}};
            for (const char* t : {"0001", "0002", "0003", "0006"})
                c.cur_tipoabono.push_back({QStringLiteral("Tipo ") + QLatin1String(t), QString::fromLatin1(t), {},
                                           QStringLiteral("+"), {}});
            c.cur_tipoabono.push_back({QStringLiteral("Retiro"), QStringLiteral("0010"), {}, QStringLiteral("-"), {}});
            for (const char* t : {"0001", "0002", "0003", "0006", "0010"})
                c.cur_aboxconc.push_back({QStringLiteral("C1"), QString::fromLatin1(t)});
            return c;
        };
        services.cargar_productos = [this] {
            cashdesk::lists::ProductLists p;
            cashdesk::lists::ProductEntry e;
            e.cdesdeducc = QStringLiteral("Ahorro");
            // The same member feeds the entry, the instance and the three movements, so changing
            // it once keeps them matched.
            e.ccoddeducc = productCode;
            e.cnumdeducc = QStringLiteral("001");
            e.ncuotamini = minQuota;
            p.cur_deducc = {e};
            cashdesk::lists::ProductInstance i;
            i.ccoddeducc = productCode;
            i.cnumdeducc = QStringLiteral("001");
            i.nmtoprinci = Decimal(300);
            i.nmtointere = Decimal(12);
            i.nmtocuotas = Decimal(25);
            p.cur_productos = {i};
            p.cur_movimientos = {{productCode, QStringLiteral("M1"), QStringLiteral("Depósito"), QStringLiteral("+")},
                                 {productCode, QStringLiteral("M2"), QStringLiteral("Retiro"), QStringLiteral("-")},
                                 {productCode, QStringLiteral("M3"), QStringLiteral("Liquidación"), QStringLiteral("-")}};
            p.cur_movimientos[2].ccancelapr = QStringLiteral("S");
            // The cancelling mark is set before the swap and travels with its row, so the
            // cancelling withdrawal ends up listed ahead of the ordinary one.
            if (cancelFirst) std::swap(p.cur_movimientos[1], p.cur_movimientos[2]);
            return p;
        };
        services.cargar_extraordinarios = [this] { return concepts; };
        services.readLoan = [this](const QString& op) -> std::optional<LoanFacts> {
            calls.push_back(QStringLiteral("readLoan ") + op);
            // The last value says whether the loan has guarantors, true just for OP2. The
            // arrangement a test sets reaches only the other loans.
            if (op == QLatin1String("OP2")) return LoanFacts{Decimal(100), Decimal(60), QStringLiteral("N"), true};
            return LoanFacts{Decimal(100), Decimal(60), arrangement, false};
        };
        services.calcular_cargos = [](const QString&) { return Decimal(5); };
        services.cargar_fiadores = [](const QString&) {
            return std::vector<Payer>{{QStringLiteral("LUIS PEREZ"), QStringLiteral("200"), QStringLiteral("25.50")},
                                      {QStringLiteral("ANA MORA"), QStringLiteral("100"), QStringLiteral("0")}};
        };
        services.cancelar_credito = [](const QString&) { return std::optional<Decimal>(dec("812.40")); };
        services.distribuir_monto_abocredito = [this](const QString& op, const Decimal& amount, LineAmounts& a) {
            calls.push_back(QStringLiteral("credit ") + op + QLatin1Char(' ') + amount.toString(2));
            // Checked at each call, so a test can turn the refusal on with the panel already open.
            // The call has been noted by then, refused or not.
            if (distributionRefuses) return false;
            a.sobrante = surplus;
            // With 50 paid and a surplus of 10, 40 goes to principal and the balance falls from 60
            // to 20.
            a.amortizacion = amount - surplus;
            a.saldo_actual = Decimal(60) - a.amortizacion;
            return true;
        };
        services.distribuir_monto_aboprod = [this](const QString& p, const QString& i, const Decimal& amount, LineAmounts& a) {
            calls.push_back(QStringLiteral("product ") + p + QLatin1Char(' ') + i + QLatin1Char(' ') + amount.toString(2));
            // The whole amount becomes principal, with the overdraft of 7 and the admission of 3
            // reported on top, not taken out of it. The refusal flag has no effect here.
            a.amortizacion = amount;
            a.sobregiro = Decimal(7);
            a.admision = Decimal(3);
            return true;
        };
        // A fixed clock, so the date and time stored on a line can be compared exactly.
        services.now = [this] { return QDateTime(today, QTime(10, 30)); };
    }
    void TearDown() override { installed.reset(); }

    // Ordinary concepts: E1 with an account the cashier may change, E2 with a fixed one.
    std::vector<cashdesk::lists::ExtraordinaryConcept> concepts{
        {QStringLiteral("Timbres"), QStringLiteral("E1"), QStringLiteral("S"), QStringLiteral("4-1-01"), QStringLiteral("N"),
         QStringLiteral("N"), QStringLiteral("N")},
        {QStringLiteral("Copias"), QStringLiteral("E2"), QStringLiteral("N"), QStringLiteral("4-1-02"), QStringLiteral("N"),
         QStringLiteral("N"), QStringLiteral("N")}};
    QString productCode = QStringLiteral("P1");
    Decimal minQuota = Decimal(50);
    QString arrangement = QStringLiteral("N");
    bool cancelFirst = false;

    LinePanel panel() { return LinePanel(capture, facts, services); }
    // Finds a payment type by its code, since its row depends on what the panel has listed; -1
    // means that it isn't offered.
    static int typeRow(const LinePanel& p, const char* code) {
        for (size_t i = 0; i < p.cmbabono.rows.size(); ++i)
            if (p.cmbabono.rows[i].code == QLatin1String(code)) return int(i);
        return -1;
    }
};
