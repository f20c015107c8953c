/*
 * Seeds the accounts, employers, member, movement types and two product instances that product
 * tests share, and builds the lines and drafts they apply. A test usually adds charges or drafts,
 * builds lines with productLine or draftLine, and places them in the inherited capture, directly
 * through withdrawal for money going out. After the run, instance and movements turn the resulting
 * rows into text for comparison. A draft and the line that pays it are built separately, so both
 * need the same number, product and principal.
 */
#pragma once
// Product lines applied at desk "001" (see ApplyFixture.h) for member 1-0101-0101 of
// employer E1, payroll type "01" (calendar cut-offs, 30 days): product 0005 accumulates
// (principal 2-10, interest 5-10, admission fee on movement type ADM1 to 4-20), product
// 0006 does not; instance 001 of each; movement types 0101 (deposit, counter at 10) and
// 0102 (withdrawal, at 20).
#include "formas/cashdesk/apply/ApplyFixture.h"

#include "schema/ServerCatalog.h"

// Fixtures derived from this one call its SetUp first and then check for a skip or fatal failure
// themselves, since the early return below ends only this function.
class ProductApplyTest : public ApplyTest {
protected:
    void SetUp() override {
        ApplyTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // These cover the accounts named further down: 2-10 and 5-10 for product 0005, 2-20 for
        // 0006, 4-20 for ADM1, and 4-30 and 4-31 for the charges of addCharge.
        for (const char* a : {"2-10", "5-10", "4-20", "4-30", "4-31", "2-20"})
            exec("INSERT INTO cocatalogo (ccuentacon, crangocont, cdescripci) VALUES (?, 'P', ?)",
                 {QString::fromLatin1(a), QStringLiteral("Cuenta ") + QString::fromLatin1(a)});
        exec("INSERT INTO astipoplan (ctipoplani, cnombtipop, nnumerdias, ccalcperio) VALUES ('01', 'Mensual', 30, 'N')");
        exec("INSERT INTO asinttrab (cinstasoc, cnombinsti, cconsitran) VALUES ('E1', 'Ministerio', 'N')");
        exec("INSERT INTO asinttrab (cinstasoc, cnombinsti, cconsitran) VALUES ('E2', 'Banco', 'N')");
        exec("INSERT INTO asmaestras (cidasociad, cnombrecom, cinstuasoc, ctipoplani) VALUES (?, 'Luis Mora', 'E1', '01')",
             {kMemberId});
        exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, cdescripci, coperadora, cutilconse, nnumconsec)"
             " VALUES ('0101', 'Depósito', 'Depósito', '+', 'S', 10), ('0102', 'Retiro', 'Retiro', '-', 'S', 20)");
        // Inserted apart from 0101 and 0102 because it alone names an account of its own.
        exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, cdescripci, coperadora, cutilconse, nnumconsec, ccuentacon)"
             " VALUES ('ADM1', 'Admisión', 'Admisión', '+', 'S', 1, '4-20')");
        exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, cacumcuota, ccuentacon, ccuentacoi, ccalcinter, ccodmovimi,"
             " cutilcuota) VALUES ('0005', 'Ahorro navideño', 'S', '2-10', '5-10', 'S', 'ADM1', 'S')");
        // No ccodmovimi is given, so this product has no admission movement type, and its interest
        // is switched off with 'N'.
        exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, cacumcuota, ccuentacon, ccuentacoi, ccalcinter, cutilcuota)"
             " VALUES ('0006', 'Aporte patronal', 'N', '2-20', '', 'N', 'S')");
        // Principal 400, interest 12, quota 1000 and seven payments made. The payment count is
        // text padded to four digits, so it is passed as "0007" and not as a number.
        addInstance("0005", "400", "12", "1000", "0007");
        addInstance("0006", "50", "0", "0", "0000");
    }
    void addInstance(const char* product, const char* principal, const char* interest, const char* quota,
                     const char* payments) {
        // Amounts come in as text and go through Decimal::fromString, which avoids binary floating
        // point. The instance number is fixed at '001', the one productLine and addDraft also use.
        exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, nmtoprinci, nmtointere, nmtocuotas, cnumepagos,"
             " cpagocuota) VALUES (?, ?, '001', ?, ?, ?, ?, 'S')",
             {kMemberId, QString::fromLatin1(product), Decimal::fromString(QString::fromLatin1(principal)),
              Decimal::fromString(QString::fromLatin1(interest)), Decimal::fromString(QString::fromLatin1(quota)),
              QString::fromLatin1(payments)});
    }
    // A charge of product 0005 levied on quota payments: a percentage, or a fixed amount.
    void addCharge(const char* code, const char* description, const char* percent, const char* fixed,
                   const char* onInterest = "N") {
        // The percentage decides the kind: a non-empty percent stores cutilporce 'S', an empty one
        // 'N'. Pass "" for the part not used, never null, because both pointers are dereferenced.
        // For example, percent "2" with fixed "" stores 'S', 2 and 0.
        exec("INSERT INTO decargosdec (ccodcargos, cdescripci, cutilporce, nmtoporcen, nmontomtos, caplicuota, capliinter,"
             " ccuentacon, ccuentaint) VALUES (?, ?, ?, ?, ?, 'S', ?, '4-30', '4-31')",
             {QString::fromLatin1(code), QString::fromUtf8(description), QString::fromLatin1(*percent ? "S" : "N"),
              Decimal::fromString(QString::fromLatin1(*percent ? percent : "0")),
              Decimal::fromString(QString::fromLatin1(*fixed ? fixed : "0")), QString::fromLatin1(onInterest)});
        exec("INSERT INTO dederecarg (ccoddeducc, ccodcargos) VALUES ('0005', ?)", {QString::fromLatin1(code)});
    }
    // A product line as the capture stores it.
    window::TransactionLine productLine(const char* product, const char* type, const char* amount, const char* principal,
                                        const char* interest = "0", const char* charges = "0") {
        window::TransactionLine l = window::ReceiptCapture::deskLine(QDateTime(today, QTime(10, 0)));
        l.ctipotrans = QStringLiteral("Productos");
        l.cproductos = QString::fromLatin1(product);
        l.cdocumento = QStringLiteral("001");
        l.ccodconcep = QString::fromLatin1(type);
        // The total is stored as given and not summed from the parts, so the caller chooses
        // figures that agree: amount "100" with principal "90", interest "8" and charges "2".
        l.nmontotran = Decimal::fromString(QString::fromLatin1(amount));
        l.amortizaci = Decimal::fromString(QString::fromLatin1(principal));
        l.intereses = Decimal::fromString(QString::fromLatin1(interest));
        l.cargos = Decimal::fromString(QString::fromLatin1(charges));
        return l;
    }
    // A product draft in transit of the member, with its prepared entry line (CR on the
    // product's principal account) unless `prepared` is false.
    void addDraft(qint64 number, const char* product, const char* principal, bool prepared = true) {
        // The principal fills both nmontotran and namorprinc, with interest, charges and fee at 0.
        // The draft is dated two days back, so its date can be told from the receipt's.
        exec("INSERT INTO cagirotran (nconstrans, cidasociad, corigdeduc, ccoddeducc, cnumdeducc, ccodconcep, nmontotran,"
             " namorprinc, ninteresco, nmontcargo, ncuotadmin, ccodigousu, nnumecuota, cstatustra, cmovianula, dfechacrea)"
             " VALUES (?, ?, 'PR', ?, '001', '0101', ?, ?, 0, 0, 0, 'PEPE', 2, 'P', 'N', ?)",
             {number, kMemberId, QString::fromLatin1(product), Decimal::fromString(QString::fromLatin1(principal)),
              Decimal::fromString(QString::fromLatin1(principal)), QDateTime(today.addDays(-2), QTime(9, 0))});
        // This row and the next are keyed by the draft's number, so several drafts in one test
        // keep their own.
        exec("INSERT INTO cagirocarg (nconstrans, ccodigocar, nmontocarg) VALUES (?, 'C1', 3)", {number});
        exec("INSERT INTO deultintap (nconstrans) VALUES (?)", {number});
        // An unprepared draft still has its charge and deultintap rows; it lacks only the
        // accounting entry and its detail.
        if (!prepared) return;
        // The entry number derives from the draft's, so draft 41 gets "G-41" and distinct drafts
        // never share an entry.
        const QString entry = QStringLiteral("G-%1").arg(number);
        exec("INSERT INTO caasientos (cnumasient, nconstrans) VALUES (?, ?)", {entry, number});
        exec("INSERT INTO cadetasien (cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ntipocambi,"
             " cidasociad) VALUES (?, '2-10', 'CR', ?, 'GIRO', 'Giro de ahorro', 1, ?)",
             {entry, Decimal::fromString(QString::fromLatin1(principal)), kMemberId});
    }
    window::TransactionLine draftLine(qint64 number, const char* product, const char* principal) {
        // Amount and principal are the same figure, matching what addDraft stores; nconstrans then
        // links the line to that draft.
        window::TransactionLine l = productLine(product, "0101", principal, principal);
        l.nconstrans = number;
        l.corigenmov = QStringLiteral("A");
        return l;
    }
    // A withdrawal of the lines for the member.
    void withdrawal(std::vector<window::TransactionLine> lines) {
        capture.movement = window::MovementKind::Withdrawal;
        capture.cur_catransacc = std::move(lines);
        // Payment forms left by an earlier deposit in the same test would otherwise stay in the
        // capture.
        capture.cur_formapago.clear();
        header.cidasociad = kMemberId;
        header.cnombre = QStringLiteral("Luis Mora");
        header.cashShown = Decimal(1000);
    }
    QString instance(const char* product) {
        // Columns within a row are separated by '/', rows by '|'. With the single instance seeded
        // per product no bar appears, and a product without instances gives an empty text.
        return rows("SELECT nmtoprinci, nmtointere, cnumepagos, cpagocuota FROM dededucaso WHERE ccoddeducc = ?",
                    {QString::fromLatin1(product)})
            .join(u'|');
    }
    QStringList movements() {
        // Ordering by type and then consecutive keeps the list the same whatever order the rows
        // were written in or the engine returns them.
        return rows("SELECT ccoddeducc, ctipomovim, nnumconsec, nmontomovi, nintermovi, nmtocargos, nsaldprinc, nsaldinter,"
                    " corigmovim, cstatusmov, cmovianula, cusuarmovi, cnumrecibo FROM dehistosoc ORDER BY ctipomovim, nnumconsec");
    }
    // A routine of the server for the length of a test.
    struct TemporaryRoutine {
        QString name;
        TemporaryRoutine(const QString& n, ServerRoutine r) : name(n) { ServerCatalog::instance().addProcedure(n, std::move(r)); }
        // Removal is by name, and a routine registered earlier under that name is not put back. Do
        // not copy the object, since the copy's destructor would remove the routine too. Declare
        // it after any locals its lambda captures by reference, so that it is destroyed before
        // them.
        ~TemporaryRoutine() { ServerCatalog::instance().remove(name); }
    };
};
