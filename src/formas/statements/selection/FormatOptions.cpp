/*
 * Works out what a format number does to the filter options by filling one answer whose entries
 * start without values, meaning unchanged. A step common to all formats writes first, then the
 * step of the format's family writes over it, so the later assignment wins. The availability
 * reaction and the print flag come after, because they read ticks the earlier steps have set.
 * Nothing is kept between calls.
 */
#include "FormatOptions.h"

#include <initializer_list>

namespace statements {

namespace {

using O = FormatOption;

bool among(int format, std::initializer_list<int> formats) {
    for (int f : formats)
        if (f == format) return true;
    return false;
}

// The table's columns: 6, 10, 13, the summarised formats, 32, 33, 34 and every other.
enum class Family { F6, F10, F13, Summary, F32, F33, F34, Other };

// A number without a case and outside the summarised list, such as 5 or 25, falls to Other, which
// enables most options.
Family familyOf(int format) {
    switch (format) {
    case 6: return Family::F6;
    case 10: return Family::F10;
    case 13: return Family::F13;
    case 32: return Family::F32;
    case 33: return Family::F33;
    case 34: return Family::F34;
    default: break;
    }
    return among(format, {15, 16, 17, 23, 24, 26, 28, 31, 43}) ? Family::Summary : Family::Other;
}

// With one argument the tick is left as it stands: state(false) disables a box without clearing
// it. Assigning the result replaces the whole entry, including a tick an earlier step set.
OptionState state(std::optional<bool> enabled, std::optional<bool> checked = std::nullopt) {
    return {enabled, checked};
}

// Step 1: every format.
void everyFormat(FormatOptions& o, int f) {
    o[O::MostrarBeneficios] = state(among(f, {4, 7, 11, 19, 22, 40}));
    o[O::GrupoSeparado] = state(among(f, {7, 11, 19, 40}));
    // Only the tick is set, so whether the box is enabled stays as it is. Format 20 gets this tick
    // but neither of the two options above.
    if (among(f, {7, 11, 19, 20, 40})) o[O::MovimientosDesde].checked = true;
    o[O::OtrasGarantias] = state(false, false);
    o[O::AplicarCargos] = state(false, false);
    o[O::ProyeccionesTransito] = state(f == 3, false);
}

// Step 2 for formats 6, 10 and 13: most options disabled and cleared.
void halfPage(FormatOptions& o, Family fam, const FormatDefaults& d) {
    const OptionState off = state(false, false);
    // Format 6 shows the member default in a disabled box, format 10 offers the box cleared, and
    // format 13 disables and clears it.
    o[O::Fianzas] = fam == Family::F6 ? state(false, d.cmuestfian) : fam == Family::F10 ? state(true, false) : off;
    o[O::Beneficiarios] = off;
    o[O::ImprimirIntereses] = fam == Family::F10 ? state(true, false) : off;
    o[O::FiadoresPorOperacion] = fam == Family::F10 ? state(true, false) : off;
    o[O::ResumenDisponibilidad] = state(true, d.cmuesdispo);
    o[O::CuentasBancarias] = off;
    o[O::SolicitudCredito] = off;
    o[O::StatusCdp] = state(false);
    o.cdpItem = 0;
    o[O::MostrarCupones] = off;
    // Carries over the tick from everyFormat, which must have run: format 13 ends enabled and
    // cleared.
    if (fam == Family::F13) o[O::AplicarCargos] = state(true, o[O::AplicarCargos].checked);
}

// Step 2 for the summarised formats.
void summary(FormatOptions& o, int f, const Installation& in, const FormatDefaults& d) {
    const OptionState off = state(false, false);
    o[O::Fianzas] = off;
    o[O::Beneficiarios] = off;
    o[O::ImprimirIntereses] = off;
    o[O::FiadoresPorOperacion] = off;
    // The box is disabled but can still be ticked, for installation 0272 with the default on.
    o[O::ResumenDisponibilidad] = state(false, in.isClient({"0272"}) && d.cmuesdispo);
    o[O::CuentasBancarias] = off;
    o[O::SolicitudCredito] = off;
    o[O::StatusCdp] = state(f == 17 || f == 23);
    o.cdpItem = 3;
    o[O::MostrarCupones] = state(f == 17 || f == 23, false);
    o[O::ImprimirFirma] = state(false, true);
    o[O::AplicarCargos] = state(false, false);
    o[O::MostrarBeneficios] = off;
    o[O::GrupoSeparado] = state(false);
    // Agrees with orderFor in MemberSelection.cpp, which for formats 15 and 26 uses the chosen
    // order at installation 0240 alone.
    o[O::OrderLists] = state(in.isClient({"0240"}) && (f == 15 || f == 26));
}

// Step 2 for every format the table does not name.
void other(FormatOptions& o, const FormatDefaults& d) {
    o[O::Fianzas] = state(true);
    o[O::Beneficiarios] = state(true);
    o[O::ImprimirIntereses] = state(true, true);
    o[O::FiadoresPorOperacion] = state(true);
    o[O::ResumenDisponibilidad] = state(true, d.cmuesdispo);
    o[O::CuentasBancarias] = state(true);
    o[O::SolicitudCredito] = state(true);
    o[O::StatusCdp] = state(true);
    o.cdpItem = 3;
    o[O::MostrarCupones] = state(true);
    o[O::ImprimirFirma] = state(true);
    o[O::OrderLists] = state(true);
}

// The click reaction of "Resumen de disponibilidad": its sub-options follow it.
void availabilityReaction(FormatOptions& o, int f) {
    // A tick without a value counts as cleared.
    const bool on = o[O::ResumenDisponibilidad].checked.value_or(false);
    o.vpbc_opcion2 = on ? 3 : 0;
    // Format 13 with the summary ticked enables this option but not the next; format 5 enables
    // both. Their ticks are then left alone.
    o[O::SoloDatosBasicos] = on && among(f, {5, 12, 13, 25, 38}) ? state(true) : state(false, false);
    o[O::DisponibleCongelado] = on && among(f, {5, 25}) ? state(true) : state(false, false);
}

}  // namespace

FormatOptions met_mediapagina(int format, const Installation& in, const FormatDefaults& defaults) {
    FormatOptions o;
    everyFormat(o, format);
    const Family fam = familyOf(format);
    switch (fam) {
    case Family::F6:
    case Family::F10:
    case Family::F13:
        halfPage(o, fam, defaults);
        availabilityReaction(o, format);
        // "Solicitud Crédito" is cleared, so its request status list goes off with it.
        o[O::StatusSolicitud] = state(false, false);
        break;
    case Family::Summary: summary(o, format, in, defaults); break;
    case Family::F32:
        o[O::StatusCdp] = state(true);
        o.cdpItem = 3;
        o[O::MostrarCupones] = state(true);
        break;
    case Family::F33: o[O::CuentasBancarias].checked = true; break;
    case Family::F34: o[O::ResumenDisponibilidad].checked = true; break;
    case Family::Other:
        other(o, defaults);
        availabilityReaction(o, format);
        break;
    }
    // The first test asks whether a tick was decided, the star reads it: format 6 gives 2, format
    // 5 gives 1, format 32 leaves no value.
    if (o[O::ImprimirIntereses].checked) o.vpbn_imprime = *o[O::ImprimirIntereses].checked ? 1 : 2;
    // Must follow the switch, since summary() has already disabled and cleared this option for
    // format 31.
    if (format == 31 && in.isClient({"0186", "0281"})) o[O::Fianzas] = state(true, true);
    return o;
}

}  // namespace statements
