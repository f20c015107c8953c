/*
 * Applies a fixed table of effects to the controls of a product surface, with one column of
 * effects for invoca 1 and another for other values. met_desactiradios walks the table and turns
 * each row's effect into calls that tick, set, lock or hide. The column for 1 changes only
 * editability, so values cleared and controls hidden by an earlier call with 2 are not brought
 * back by a later call with 1.
 */
#include "ProductRadios.h"

#include "core/Decimal.h"

namespace product_radios {

// The rows are built on the first call and then shared as constant data, so the returned reference
// stays valid between calls. Rows that omit `other` and `set` get empty ones, which only the
// conditional effects and SetLock read.
const std::vector<Row>& table() {
    using E = Effect;
    static const std::vector<Row> rows = {
        // Page 1.
        {"chkintereses", E::Unchanged, E::ClearLock},
        {"chkexcedente", E::Editable, E::ClearLock},
        {"chkexcedesp", E::Editable, E::LockKeep},
        {"chkcapitaliza", E::Editable, E::ClearLock},
        {"chkcnocuonoin", E::Editable, E::ClearLock},
        {"chksobregira", E::Editable, E::ClearLock},
        {"txtmtosobregiro", E::Unchanged, E::ZeroHide},
        {"chkchk", E::Editable, E::ClearLock},
        {"chkndebito", E::Editable, E::ClearLock},
        {"chkctacontable", E::Editable, E::ClearLock},
        {"chkutilcajas", E::Editable, E::Unchanged},
        {"chkutillibreta", E::Editable, E::ClearLock},
        {"chkutilplazo", E::Editable, E::ClearLock},
        {"txtmtoplazomax", E::Unchanged, E::ZeroHide},
        {"opgcuotaprincipal", E::Editable, E::LockKeep},
        {"optctipoahorr", E::Editable, E::LockKeep},
        {"chknointeres", E::Editable, E::LockKeep},
        {"chkcnogenasie", E::Editable, E::LockKeep},
        {"cmbtipcapt", E::Unchanged, E::Hide},
        {"cmbfrecuencia", E::Unchanged, E::Hide},
        {"spndiacort", E::Unchanged, E::Hide},
        // Page 2.
        {"chkegresos", E::Editable, E::ClearLock},
        {"cutilfactu", E::Editable, E::ClearLock},
        {"chkcutilrecer", E::Editable, E::LockKeep},
        {"chkingresos", E::Editable, E::ClearKeep},
        {"chkcafectaexe", E::Editable, E::ClearKeep},
        {"chkdisponecredito", E::Editable, E::ClearLock},
        {"opgdiasbase", E::Editable, E::SetLock, {}, Value(2)},   // "365"
        {"optcestadoact", E::Editable, E::Editable},
        {"optcestadoren", E::Editable, E::Editable},
        {"optcestadoliq", E::Editable, E::Editable},
        {"chk_condicionado", E::Editable, E::Editable},
        {"txtporcen", E::Editable, E::Editable},
        {"chktransfer", E::Editable, E::ClearLock},
        {"chkconsultausuar", E::Editable, E::ClearKeep},
        {"chkmoviterceros", E::Editable, E::ClearLock},
        {"chkcsolocredi", E::EditableIfTicked, E::ClearLock, "chkmoviterceros"},
        {"chktransfer2", E::Editable, E::ClearLock},
        {"chkrecargos", E::EditableUnlessTicked, E::ClearLockIfTicked, "chkpoliza"},
        {"chkmuestradeducc", E::Editable, E::Unchanged},
        {"chkcuotaadmision", E::Editable, E::ClearLock},
        {"chkpagcomi", E::Editable, E::ClearLock},
        {"chkcontrato", E::Editable, E::Unchanged},
        {"spnnumdias", E::Unchanged, E::Lock},
    };
    return rows;
}

}  // namespace product_radios

void met_desactiradios(ProductSurface& s, int invoca) {
    using E = product_radios::Effect;
    for (const product_radios::Row& r : product_radios::table()) {
        // A control the surface does not have is passed over, so the calls below only name
        // controls it reports.
        if (!s.has(r.control)) continue;
        switch (invoca == 1 ? r.on1 : r.on2) {
        case E::Unchanged: break;
        case E::Editable: s.setEditable(r.control, true); break;
        // With chkmoviterceros unticked, invoca 1 locks chkcsolocredi instead of leaving it as it
        // was.
        case E::EditableIfTicked: s.setEditable(r.control, s.ticked(r.other)); break;
        case E::EditableUnlessTicked: s.setEditable(r.control, !s.ticked(r.other)); break;
        case E::ClearLock:
            s.tick(r.control, false);
            s.setEditable(r.control, false);
            break;
        // With chkpoliza unticked, chkrecargos keeps both its tick and its state.
        case E::ClearLockIfTicked:
            if (s.ticked(r.other)) {
                s.tick(r.control, false);
                s.setEditable(r.control, false);
            }
            break;
        case E::LockKeep:
        case E::Lock: s.setEditable(r.control, false); break;
        case E::ClearKeep: s.tick(r.control, false); break;
        case E::SetLock:
            // The value comes from the row, so a SetLock row has to fill `set`; opgdiasbase gets
            // button 2 here.
            s.set(r.control, r.set);
            s.setEditable(r.control, false);
            break;
        case E::ZeroHide:
            s.set(r.control, Value(Decimal()));
            s.setShown(r.control, false);
            break;
        case E::Hide: s.setShown(r.control, false); break;
        }
    }
}
