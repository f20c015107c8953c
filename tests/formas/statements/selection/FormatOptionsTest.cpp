// met_mediapagina over every format, for the installations the rules name and both
// member-parameter defaults, against the format table written out as data.
#include "formas/statements/selection/FormatOptions.h"

#include <gtest/gtest.h>

#include <map>

using namespace statements;
using O = FormatOption;

namespace {

// The table's columns: 6, 10, 13, the summarised formats, 32, 33, 34, other formats.
int column(int f) {
    // Gives the index used for both the cells of kTable and kCdpItem, so the order here and in
    // those two must change together. Format 15 gives 3, format 33 gives 5.
    switch (f) {
    case 6: return 0;
    case 10: return 1;
    case 13: return 2;
    case 32: return 4;
    case 33: return 5;
    case 34: return 6;
    default: break;
    }
    for (int g : {15, 16, 17, 23, 24, 26, 28, 31, 43})
        if (f == g) return 3;
    // Everything not named above shares the last column, for instance formats 1, 5 and 40.
    return 7;
}

// Each cell: what happens to the enabled state (E, D, - untouched, s enabled only for 17
// and 23, o enabled only for client 0240 with 15 and 26) and to the check (1, 0, -, f as
// cmuestfian, d as cmuesdispo, r checked only for client 0272 with cmuesdispo).
const std::map<O, std::array<const char*, 8>> kTable = {
    {O::Fianzas, {"Df", "E0", "D0", "D0", "--", "--", "--", "E-"}},
    {O::Beneficiarios, {"D0", "D0", "D0", "D0", "--", "--", "--", "E-"}},
    {O::ImprimirIntereses, {"D0", "E0", "D0", "D0", "--", "--", "--", "E1"}},
    {O::FiadoresPorOperacion, {"D0", "E0", "D0", "D0", "--", "--", "--", "E-"}},
    {O::ResumenDisponibilidad, {"Ed", "Ed", "Ed", "Dr", "--", "--", "-1", "Ed"}},
    {O::CuentasBancarias, {"D0", "D0", "D0", "D0", "--", "-1", "--", "E-"}},
    {O::SolicitudCredito, {"D0", "D0", "D0", "D0", "--", "--", "--", "E-"}},
    {O::StatusCdp, {"D-", "D-", "D-", "s-", "E-", "--", "--", "E-"}},
    {O::MostrarCupones, {"D0", "D0", "D0", "s0", "E-", "--", "--", "E-"}},
    {O::ImprimirFirma, {"--", "--", "--", "D1", "--", "--", "--", "E-"}},
    {O::AplicarCargos, {"--", "--", "E-", "D-", "--", "--", "--", "--"}},
    {O::MostrarBeneficios, {"--", "--", "--", "D0", "--", "--", "--", "--"}},
    {O::GrupoSeparado, {"--", "--", "--", "D-", "--", "--", "--", "--"}},
    {O::OrderLists, {"--", "--", "--", "o-", "--", "--", "--", "E-"}},
};
// The certificate status item for each column, in the order column() gives; -1 means the format
// leaves it alone, as 33 and 34 do.
const int kCdpItem[8] = {0, 0, 0, 3, 3, -1, -1, 3};

bool among(int f, std::initializer_list<int> list) {
    for (int g : list)
        if (g == f) return true;
    return false;
}

// Unset optionals mean untouched, which is different from false. An option missing from the map is
// likewise expected to be untouched in both states.
struct Expected {
    std::map<O, OptionState> options;
    std::optional<int> cdp, opcion2, imprime;
};

// Builds the expected result in the order of the rules, each step writing over the one before.
// Format 31 shows why that matters: the table disables and unchecks Fianzas, and the last step
// turns both on again for clients 0186 and 0281.
Expected expected(int f, const QString& client, bool pf, bool pd) {
    Expected e;
    auto& o = e.options;
    // Step 1, every format.
    o[O::MostrarBeneficios] = {among(f, {4, 7, 11, 19, 22, 40}), std::nullopt};
    o[O::GrupoSeparado] = {among(f, {7, 11, 19, 40}), std::nullopt};
    // Only the check is ever set here; the enabled state stays untouched for every format.
    o[O::MovimientosDesde] = {std::nullopt, among(f, {7, 11, 19, 20, 40}) ? std::optional<bool>(true) : std::nullopt};
    o[O::OtrasGarantias] = {false, false};
    o[O::AplicarCargos] = {false, false};
    o[O::ProyeccionesTransito] = {f == 3, false};
    // Step 2, the table.
    const int col = column(f);
    for (const auto& [option, cells] : kTable) {
        const char en = cells[size_t(col)][0], ck = cells[size_t(col)][1];
        // The state from step 1 remains wherever the cell has a dash. AplicarCargos starts
        // disabled and unchecked; for format 13 its cell E- enables it and leaves it unchecked.
        OptionState& st = o[option];
        if (en == 'E' || en == 'D') st.enabled = en == 'E';
        // Within the summarised column, 17 and 23 are enabled and the others, such as 15, are
        // explicitly disabled, not left untouched.
        if (en == 's') st.enabled = f == 17 || f == 23;
        if (en == 'o') st.enabled = client == u"0240" && (f == 15 || f == 26);
        if (ck == '1' || ck == '0') st.checked = ck == '1';
        if (ck == 'f') st.checked = pf;
        if (ck == 'd') st.checked = pd;
        // Any client other than 0272 gets an explicit false, even when cmuesdispo is on.
        if (ck == 'r') st.checked = client == u"0272" && pd;
    }
    if (kCdpItem[col] >= 0) e.cdp = kCdpItem[col];
    // Step 3, the click reactions, for 6, 10, 13 and the other formats.
    if (col <= 2 || col == 7) {
        // The check has a value by now: the cells of this option in columns 0, 1, 2 and 7 are all
        // Ed, so it equals pd. In columns 4 and 5 it would be unset, and reading it would be
        // undefined.
        const bool on = *o[O::ResumenDisponibilidad].checked;
        e.opcion2 = on ? 3 : 0;
        // With the summary on, format 5 enables this option and leaves its check alone; format 10,
        // not in the list, has it disabled and unchecked, just as when the summary is off.
        o[O::SoloDatosBasicos] = on && among(f, {5, 12, 13, 25, 38}) ? OptionState{true, std::nullopt} : OptionState{false, false};
        o[O::DisponibleCongelado] = on && among(f, {5, 25}) ? OptionState{true, std::nullopt} : OptionState{false, false};
    }
    // Applies to 6, 10 and 13 only; for the other formats this option is expected to be untouched.
    if (col <= 2) o[O::StatusSolicitud] = {false, false};
    // Step 4.
    if (o[O::ImprimirIntereses].checked) e.imprime = *o[O::ImprimirIntereses].checked ? 1 : 2;
    // Step 5.
    if (f == 31 && (client == u"0186" || client == u"0281")) o[O::Fianzas] = {true, true};
    return e;
}

// Turns the three states into words, so that a failed comparison prints untouched instead of an
// unreadable optional.
std::string show(const std::optional<bool>& b) { return b ? (*b ? "true" : "false") : "untouched"; }

TEST(StatementFormatOptions, EveryFormatAsTheTableSays) {
    for (const char* client : {"", "0272", "0186", "0281", "0240"}) {
        // An installation code is the client number followed by 01, so 0272 becomes 027201; the
        // empty client stays an empty code.
        const Installation in = Installation::fixed(QString::fromLatin1(client).isEmpty() ? QString() : QString::fromLatin1(client) + QStringLiteral("01"));
        for (const bool pf : {false, true}) {
            for (const bool pd : {false, true}) {
                // Five clients, four pairs of defaults and 45 formats make 900 combinations, hence
                // the description attached to every check.
                for (int f = 1; f <= 45; ++f) {
                    const FormatOptions got = met_mediapagina(f, in, {pf, pd});
                    const Expected want = expected(f, QString::fromLatin1(client), pf, pd);
                    const std::string where = "format " + std::to_string(f) + " client '" + client + "' cmuestfian " +
                                              (pf ? "S" : "N") + " cmuesdispo " + (pd ? "S" : "N");
                    // Runs over every option number and not over the expected map, so an option
                    // changed by the code but named in no rule is caught as well.
                    for (int i = 0; i < kFormatOptions; ++i) {
                        const auto it = want.options.find(O(i));
                        const OptionState w = it == want.options.end() ? OptionState{} : it->second;
                        EXPECT_EQ(show(got.options[size_t(i)].enabled), show(w.enabled)) << where << " option " << i << " enabled";
                        EXPECT_EQ(show(got.options[size_t(i)].checked), show(w.checked)) << where << " option " << i << " checked";
                    }
                    EXPECT_EQ(got.cdpItem, want.cdp) << where;
                    EXPECT_EQ(got.vpbc_opcion2, want.opcion2) << where;
                    EXPECT_EQ(got.vpbn_imprime, want.imprime) << where;
                }
            }
        }
    }
}

TEST(StatementFormatOptions, TheCasesTheRulesSingleOut) {
    const Installation none = Installation::fixed(QString());
    // 33 checks the bank accounts and leaves the rest of the table alone.
    const FormatOptions f33 = met_mediapagina(33, none, {true, true});
    // Compares an optional with true, so an untouched check fails here just as a false one does.
    EXPECT_EQ(f33[O::CuentasBancarias].checked, true);
    EXPECT_FALSE(f33[O::CuentasBancarias].enabled.has_value());
    EXPECT_FALSE(f33[O::Fianzas].checked.has_value());
    EXPECT_FALSE(f33.cdpItem.has_value());
    EXPECT_FALSE(f33.vpbn_imprime.has_value()) << "the interest box stays as it is, and so its reaction";
    // 32 leaves the certificate status on "Aplicado".
    EXPECT_EQ(met_mediapagina(32, none, {}).cdpItem, 3);
    // Format 31: guarantors shown for 0186 and 0281 only.
    EXPECT_EQ(met_mediapagina(31, Installation::fixed(QStringLiteral("018601")), {})[O::Fianzas].checked, true);
    // Without one of those two clients the table's D0 stands, and the check is explicitly false.
    EXPECT_EQ(met_mediapagina(31, none, {})[O::Fianzas].checked, false);
    // Format 5 with the availability summary by default opens both sub-options.
    const FormatOptions f5 = met_mediapagina(5, none, {false, true});
    // The summary's default is on, so its click reaction gives 3; with it off the value would be
    // 0.
    EXPECT_EQ(f5.vpbc_opcion2, 3);
    EXPECT_EQ(f5[O::SoloDatosBasicos].enabled, true);
    EXPECT_EQ(f5[O::DisponibleCongelado].enabled, true);
    // The interest box is checked for this format by the cell E1, and a checked box gives 1 where
    // an unchecked one gives 2.
    EXPECT_EQ(f5.vpbn_imprime, 1);
}

}  // namespace
