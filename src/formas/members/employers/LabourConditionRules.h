#pragma once
// The rules of the labour-condition screen (asfpcondla) as functions of its ticks: what a
// tick changes in the others, which controls are open while editing, and the letters of
// the surplus means. A condition is an entry condition, a leaving condition, or neither;
// the leaving settings (custody, surplus means, account, date flags, employers) exist
// only on leaving conditions.
#include <QString>

namespace labour {

// The ticks that the rules tie together.
enum class Tick {
    Entry,          // "Entra a la Entidad"
    Leaving,        // "Sale de la Entidad"
    Custody,        // "Custodias" (ccustofirme "C")
    Request,        // "Solicitud:" (surplus letter C)
    Transfer,       // "Transferencia:" (N)
    Product,        // "Producto" (P)
    LedgerAccount,  // "Cuenta contable" (T)
    EmployerDate,   // "Ingreso Institución" (cmodfecins)
    EntityDate,     // "Ingreso Entidad." (cmodfecent)
    ChangeAccount,  // "Permitir modificar cuenta" (cpermmodif)
    Destination,    // "Institución Destino" (cvalcamint)
    Origin,         // "Institución Origen" (cvalinstor)
};

struct Ticks {
    bool entry = false, leaving = false, custody = false;
    bool request = false, transfer = false, product = false, ledgerAccount = false;
    bool employerDate = false, entityDate = false, changeAccount = false;
    bool destination = false, origin = false;

    bool& operator[](Tick t);
    bool operator[](Tick t) const { return const_cast<Ticks&>(*this)[t]; }
    bool operator==(const Ticks&) const = default;
};

// What a change does besides the ticks: the account (with its description) and the
// employer lists that are emptied.
struct Effects {
    Ticks ticks;
    bool emptyAccount = false;
    bool emptyDestination = false;
    bool emptyOrigin = false;
};

// The user set `which` to `on` (the ticks hold the new state of `which` already or not:
// it is set here).
Effects afterTick(Ticks ticks, Tick which, bool on);
// Opening a stored condition for modification: the leaving rule, then the entry rule, so
// that exactly one of entry and leaving is ticked (a condition with neither becomes an
// entry condition).
Effects forModify(Ticks stored);

// The controls open while editing (entry, leaving and the plain flags always are).
struct Enabled {
    bool custody = false;
    bool surplus = false;          // the four surplus ticks
    bool employerDate = false;
    bool entityDate = false;
    bool changeAccount = false;
    bool account = false;          // the account box, its description and its search
    bool employerFlags = false;    // "Institución Destino" and "Institución Origen"
    bool destinationList = false;
    bool originList = false;
    bool operator==(const Enabled&) const = default;
};
Enabled enabledWhileEditing(const Ticks& t);

// The surplus means as stored: the letters of the ticked ones, always in the order C, N,
// P, T; and the ticks of a stored value (its first four letters, others ignored).
QString surplusLetters(const Ticks& t);
void setSurplusFrom(Ticks& t, const QString& letters);

}  // namespace labour
