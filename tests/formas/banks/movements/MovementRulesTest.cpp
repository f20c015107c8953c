// The value rules of the bank-movements screen: the switches per installation and probe,
// the two builds of the type list, what a shown document allows (Modify and the annul
// button), its markers, the order of its lines and the cheque reference shown only in
// the grid, and the key text of the search.
#include "formas/banks/movements/MovementRules.h"

#include <gtest/gtest.h>

namespace {

using namespace movements;

// A switch can depend on the client, on a column being present, or on both. The cases vary one of
// these at a time, with the same opening answers throughout.
TEST(MovementSwitches, FollowTheInstallationAndItsProbes) {
    // The second field lists the columns the installation is taken to have. The first three rows
    // show that prp_codbanco needs client 049800 and asctasbanc.ccodbancas together: either one
    // alone gives false. Clients 027200 and 014300 turn on prp_ligproveedor without any column.
    // The last row turns on the remaining switches through columns, for a client that has none of
    // its own.
    const struct { const char* client; QStringList columns; bool codbanco, ligproveedor, emicomndb, reference;
                   const char* cesnegocia; const char* lnofechsup; } cases[] = {
        {"049800", {"asctasbanc.ccodbancas"}, true, false, false, false, "N", "N"},
        {"049800", {}, false, false, false, false, "N", "N"},
        {"010000", {"asctasbanc.ccodbancas"}, false, false, false, false, "N", "N"},
        {"027200", {}, false, true, false, false, "N", "N"},
        {"014300", {}, false, true, false, false, "N", "N"},
        {"010000", {"bactasbanc.cemicomndb", "baencadocu.cesnegocia", "bareferban.crefebanca", "gesegurban.cnofechsup"},
         false, false, true, true, "S", "S"},
    };
    for (const auto& c : cases) {
        OpeningAnswers a;
        // The trailing blanks are there for the mask check below, which expects the value trimmed.
        a.cmascaraco = QStringLiteral("9-999-99  ");
        // The answer is "S" in every case, so a switch that comes out "N" can only be due to the
        // missing column.
        a.cnofechsup = QStringLiteral("S");
        const MovementSwitches s = switchesFor(Installation::fixed(QString::fromLatin1(c.client), c.columns), a);
        const std::string what = std::string(c.client) + " " + c.columns.join(',').toStdString();
        EXPECT_EQ(s.prp_codbanco, c.codbanco) << what;
        EXPECT_EQ(s.prp_ligproveedor, c.ligproveedor) << what;
        EXPECT_EQ(s.prp_cemicomndb, c.emicomndb) << what;
        EXPECT_EQ(s.prp_aplicareferenciabanco, c.reference) << what;
        EXPECT_EQ(s.prp_cesnegocia, c.cesnegocia) << what;
        EXPECT_EQ(s.prp_lnofechsup, c.lnofechsup) << what;
        EXPECT_EQ(s.prp_cnofechsup, c.lnofechsup) << what << ": the value counts only where the column exists";
        EXPECT_EQ(s.prp_imputmasca, "9-999-99");
        // The header gains one column when prp_cesnegocia is on, 36 instead of 35. Naming a column
        // that the table does not have would make the whole read fail.
        EXPECT_EQ(headerColumns(s).size(), s.prp_cesnegocia == u"S" ? 36 : 35) << what;
    }
}

TEST(MovementLists, StatusWidthAndTheTwoTypeBuilds) {
    const CodeList states = mat_estado();
    ASSERT_EQ(states.size(), 6u);
    // Status descriptions have a fixed width of 14 characters, so a new or changed text has to be
    // padded to that length.
    for (const auto& [description, code] : states) EXPECT_EQ(description.size(), 14) << code.toStdString();
    EXPECT_EQ(states[5].second, "U");
    const CodeList opening = mat_tiposdocums(false), later = mat_tiposdocums(true);
    ASSERT_EQ(opening.size(), 12u);
    ASSERT_EQ(later.size(), 12u);
    // The two builds are compared position by position: codes and their order must agree, and the
    // text may differ for NDA and NDI alone. A type added to one build and not to the other fails
    // here or at the sizes above.
    for (size_t i = 0; i < opening.size(); ++i) {
        EXPECT_EQ(opening[i].second, later[i].second);
        const bool differs = opening[i].second == u"NDA" || opening[i].second == u"NDI";
        EXPECT_EQ(opening[i].first != later[i].first, differs) << opening[i].second.toStdString();
    }
    EXPECT_EQ(opening[8].first, "TRANS/ND ANULADA");
    EXPECT_EQ(later[8].first, "NOTA DE DEB. ANULADA");
    EXPECT_EQ(later[11].first, "NOTA DE DEBITO INVERSION");
}

// Builds a document of this module: cmovextern is "N" and whatever is not set here keeps the
// default of DocumentState. The cases change just the fields they are about.
DocumentState doc(const char* type, const char* status = "N") {
    DocumentState d;
    d.ctipodocum = QString::fromLatin1(type);
    d.cstatusmov = QString::fromLatin1(status);
    d.cmovextern = QStringLiteral("N");
    return d;
}

TEST(MovementActions, ModifyAndAnnulFollowTheDocument) {
    // Modify is refused for a ledger entry number, for type ORD, for another module's document and
    // for a CKA. Status plays no part in it: a reconciled or annulled document can still be
    // modified. An entry number made up of zeros counts as no entry. Lambdas called on the spot
    // set the extra fields, so that a case stays on one row of the table.
    const struct { const char* what; DocumentState d; bool modify, annul; } cases[] = {
        {"a cheque made here, no entry", doc("CKS"), true, true},
        {"a deposit with its entry", [] { auto d = doc("DEP", "A"); d.cnumasient = "15"; return d; }(), false, true},
        {"an entry of zeros counts as none", [] { auto d = doc("NCR"); d.cnumasient = "0000000000"; return d; }(), true, true},
        {"a request", doc("ORD", "O"), false, true},
        {"an applied request", doc("ORD", "A"), false, false},
        {"a reconciled debit note", doc("NDB", "C"), true, false},
        {"an annulled cheque", [] { auto d = doc("CKS", "U"); d.nnumdocanu = 7; return d; }(), true, false},
        {"another module's with an operation", [] { auto d = doc("DEP"); d.cmovextern = "S"; d.cnumoperac = "OP-1"; return d; }(), false, false},
        {"another module's, not self-annulling", [] { auto d = doc("DEP"); d.cmovextern = "S"; d.cautoanula = "N"; return d; }(), false, false},
        {"another module's, self-annulling", [] { auto d = doc("DEP"); d.cmovextern = "S"; d.cautoanula = "S"; return d; }(), false, true},
        {"a delivered cheque", [] { auto d = doc("CKS"); d.ctransitom = "S"; return d; }(), true, false},
        {"a delivered deposit", [] { auto d = doc("DEP"); d.ctransitom = "S"; return d; }(), true, true},
        {"an annulment", doc("CKA", "U"), false, false},
        {"NCI", doc("NCI"), true, false},
        {"NDI", doc("NDI"), true, false},
        {"no type", doc(""), true, false},
    };
    // Annulling follows other rules than Modify. An entry does not prevent it, but reconciliation,
    // an earlier annulment and delivery of a cheque do; a delivered deposit is still allowed.
    // Another module's document needs cautoanula "S". A request can be annulled until it is
    // applied. CKA, NCI, NDI and a blank type are refused.
    for (const auto& c : cases) {
        EXPECT_EQ(modifyAllowed(c.d), c.modify) << c.what;
        EXPECT_EQ(annulAllowed(c.d), c.annul) << c.what;
    }
}

TEST(MovementMarkers, ByTypeAndState) {
    auto delivered = doc("CKS");
    delivered.ctransitom = "S";
    delivered.dfechaentr = QDate(2024, 3, 5);
    // Copied from the delivered cheque, so the missing date is the one difference between the two
    // cases.
    auto deliveredNoDate = delivered;
    deliveredNoDate.dfechaentr = QDate();
    // An annulled document points to its annulment through nnumdocanu. The marker pairs that
    // number with the annulling type: a CKS with 41 gives "CKA 41", an NDB with 9 gives "NDA 9".
    auto annulled = doc("CKS", "U");
    annulled.nnumdocanu = 41;
    auto annulledNote = doc("NDB", "U");
    annulledNote.nnumdocanu = 9;
    auto request = [](const char* kind) { auto d = doc("ORD", "O"); d.ctiposolic = QString::fromLatin1(kind); return d; };
    auto note = [](const char* state) { auto d = doc("NDB"); d.cstatusnde = QString::fromLatin1(state); return d; };
    // A requestKind of one blank is the expected value for anything that is not a request of a
    // known kind. An annulled cheque loses its delivery marker, so the two texts are not shown
    // together. The annulled debit note never sets cstatusnde, so its "Transferible" comes from
    // the default state.
    const struct { const char* what; DocumentState d; bool delivery; const char* deliveryText; bool annulment;
                   const char* annulmentText; const char* requestKind; const char* transfer; bool batch; } cases[] = {
        {"delivered cheque", delivered, true, "ENTREGADO  05/03/2024", false, "", " ", "", false},
        {"delivered without a date", deliveredNoDate, true, "ENTREGADO   ", false, "", " ", "", false},
        {"undelivered cheque", doc("CKS"), true, "NO ENTREGADO", false, "", " ", "", false},
        {"annulled cheque", annulled, false, "", true, "DOC. ANULADO REF.:  CKA 41", " ", "", false},
        {"annulled debit note", annulledNote, false, "", true, "DOC. ANULADO REF.:  NDA 9", " ", "Transferible", false},
        {"annulment of a cheque", doc("CKA", "U"), false, "", true, "*** CHEQUE ANULADO ***", " ", "", false},
        {"transfer request", request("T"), false, "", false, "", "Trans/Nd", "", false},
        {"cheque request", request("C"), false, "", false, "", "Cheque", "", false},
        {"request of no kind", request(" "), false, "", false, "", " ", "", false},
        {"debit note in a batch", note("P"), false, "", false, "", " ", "Incluida en Lote", true},
        {"modified debit note", note("M"), false, "", false, "", " ", "Transferible/Modificada", false},
        {"debit note not transferable", note("N"), false, "", false, "", " ", "No Transferible", false},
        {"debit note of another state", note("X"), false, "", false, "", " ", "", false},
    };
    for (const auto& c : cases) {
        const Markers m = markersOf(c.d, 1);
        EXPECT_EQ(m.delivery, c.delivery) << c.what;
        // The text is compared only when its marker is on, so what it holds while the marker is
        // off is left open. Blanks count: a delivered cheque without a date must end in three
        // spaces.
        if (c.delivery) EXPECT_EQ(m.deliveryText, QString::fromLatin1(c.deliveryText)) << c.what;
        EXPECT_EQ(m.annulment, c.annulment) << c.what;
        if (c.annulment) EXPECT_EQ(m.annulmentText, QString::fromLatin1(c.annulmentText)) << c.what;
        EXPECT_EQ(m.requestKind, QString::fromLatin1(c.requestKind)) << c.what;
        // The transfer marker depends on the type alone. A debit note of state "X" therefore has
        // the marker on with an empty text.
        EXPECT_EQ(m.transferState, c.d.ctipodocum == u"NDB") << c.what;
        if (m.transferState) EXPECT_EQ(m.transferText, QString::fromLatin1(c.transfer)) << c.what;
        EXPECT_EQ(m.batch, c.batch) << c.what;
    }
    // One document switches on three independent markers: cmovextern "S" gives foreign, creimprime
    // "R" gives reprint and nnumeorden 55 gives orderNumber. The plain deposit below shows that
    // the last two are off by default.
    auto other = doc("DEP");
    other.cmovextern = "S";
    other.creimprime = "R";
    other.nnumeorden = 55;
    const Markers m = markersOf(other, 1);
    EXPECT_TRUE(m.foreign);
    EXPECT_TRUE(m.reprint);
    EXPECT_TRUE(m.orderNumber);
    EXPECT_FALSE(markersOf(doc("DEP"), 1).orderNumber);
    EXPECT_FALSE(markersOf(doc("DEP"), 1).reprint);
}

// Leaves nnumelinea unset, because numbering the lines is the job of orderLines.
ShownLine line(const char* account, bool bank = false) {
    ShownLine l;
    l.ccuentacon = QString::fromLatin1(account);
    l.bankLine = bank;
    return l;
}

TEST(MovementLines, BankLineFirstThenStoredOrderOrAccounts) {
    // Stored as expense, bank account, tax.
    const std::vector<ShownLine> stored = {line("5-501-01"), line("1-101-01", true), line("2-110-03")};
    // Numbers are given after the bank line has moved to the front, not by stored position: the
    // bank line, stored second, becomes 1, the expense 2 and the tax 3.
    const auto byNumber = orderLines(stored, false);
    ASSERT_EQ(byNumber.size(), 3u);
    EXPECT_EQ(byNumber[0].ccuentacon, "1-101-01");
    EXPECT_EQ(byNumber[0].nnumelinea, 1);
    EXPECT_EQ(byNumber[1].ccuentacon, "5-501-01");
    EXPECT_EQ(byNumber[1].nnumelinea, 2);
    EXPECT_EQ(byNumber[2].ccuentacon, "2-110-03");
    EXPECT_EQ(byNumber[2].nnumelinea, 3);
    // Sorting by account changes the position and not the number. The tax line moves ahead of the
    // expense because 2-110-03 sorts before 5-501-01, so the numbers read 1, 3, 2 down the list.
    const auto byAccount = orderLines(stored, true);
    EXPECT_EQ(byAccount[0].ccuentacon, "1-101-01");
    EXPECT_EQ(byAccount[1].ccuentacon, "2-110-03");
    EXPECT_EQ(byAccount[1].nnumelinea, 3) << "each line keeps its number";
    EXPECT_EQ(byAccount[2].nnumelinea, 2);
}

TEST(MovementLines, ChequeReferenceIsOnlyShown) {
    // The stored reference loses its trailing blank before the suffix is added; otherwise two
    // spaces would stand before "CK-1234".
    EXPECT_EQ(referenceShown(QStringLiteral("PAGO "), QStringLiteral("CKS"), 1234, false), "PAGO CK-1234");
    // The suffix needs both type CKS and a false last argument. This check and the next take away
    // one of the two conditions each.
    EXPECT_EQ(referenceShown(QStringLiteral("PAGO"), QStringLiteral("CKS"), 1234, true), "PAGO");
    EXPECT_EQ(referenceShown(QStringLiteral("PAGO"), QStringLiteral("DEP"), 1234, false), "PAGO");
    // Shown twice, the stored text stays the same: the suffix never builds up.
    const QString stored = QStringLiteral("FAC-9");
    EXPECT_EQ(referenceShown(stored, "CKS", 7, false), referenceShown(stored, "CKS", 7, false));
}

// The key text is written by keyText and read back by parseKeyText, so the two must agree on the
// layout. A change to one without the other breaks this round trip.
TEST(MovementKey, TextRoundTripsOverAccountsOfAnyLength) {
    // Accounts of 1, 2 and 11 characters, the last with hyphens inside, so neither a fixed account
    // width nor a split at hyphens would pass.
    for (const char* account : {"1", "10", "CTA-0001-22"}) {
        const QString k = keyText(QString::fromLatin1(account), QStringLiteral("NDB"), 123);
        // The number fills the last 15 characters, right-aligned with blanks: 123 is preceded by
        // twelve of them.
        EXPECT_EQ(k.right(15), QStringLiteral("123").rightJustified(15, u' '));
        QString a, t;
        qint64 n = 0;
        ASSERT_TRUE(parseKeyText(k, &a, &t, &n)) << account;
        EXPECT_EQ(a, QString::fromLatin1(account));
        EXPECT_EQ(t, "NDB");
        EXPECT_EQ(n, 123);
    }
    QString a, t;
    qint64 n = 0;
    // A text too short to hold the number field is refused through the return value, so callers
    // must check it before using the three outputs.
    EXPECT_FALSE(parseKeyText(QStringLiteral("CKS"), &a, &t, &n));
}

}  // namespace
