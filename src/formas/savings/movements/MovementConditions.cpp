/*
 * Translates the choices of the screen into conditions that do not depend on any query, and writes
 * those conditions as SQL. met_condiciones fills two lists, one for movements and one for base
 * rows of members, together with the Spanish text describing the selection. render then turns a
 * list into text for the aliases of one statement and appends its values as parameters. The same
 * choices can thus serve queries that name their tables differently.
 */
#include "MovementConditions.h"

namespace savingsmovements {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

MovementConditions met_condiciones(const MovementFilters& f) {
    MovementConditions c;
    // Records a filter that applies to movements and to balances alike. The column and value are
    // shared, but the table may differ, as each list has to name a table its own query joins.
    auto both = [&](Table movementTable, Table memberTable, const char* column, const QString& value) {
        c.movement.push_back({movementTable, s(column), Condition::Equals, value});
        c.member.push_back({memberTable, s(column), Condition::Equals, value});
    };
    auto name = [](const Choice& ch) { return ch.name.trimmed(); };
    const QString id = f.memberId.trimmed();
    if (!id.isEmpty()) {
        // A member overrides the employer and the payroll type.
        both(Table::Movement, Table::Member, "cidasociad", id);
        c.text += s("Asociado = '") + id + s("'. ");
    } else {
        c.text += s("Todos los asociados. ");
        // The all-zero code means every employer and adds no condition, though the text still
        // shows the name of the choice. Payroll type, product, origin and labour condition follow
        // the same convention, each with its own number of zeros.
        if (f.employer.code.trimmed() != u"0000000000")
            both(Table::Member, Table::Member, "cinstuasoc", f.employer.code.trimmed());
        c.text += s("Institución = ") + name(f.employer) + s(". ");
        if (f.payrollType.code.trimmed() != u"00") {
            both(Table::Member, Table::Member, "ctipoplani", f.payrollType.code.trimmed());
            c.text += s("Tipo Deducción = ") + name(f.payrollType) + s(". ");
        } else {
            c.text += s("Todos los tipos de deducción. ");
        }
    }
    if (f.product.code.trimmed() != u"0000") {
        // Movements are limited through their own product column, base rows through the product
        // table.
        both(Table::Movement, Table::Product, "ccoddeducc", f.product.code.trimmed());
        c.text += s("El Producto = ") + name(f.product) + s(". ");
    } else {
        c.text += s("Todos los Productos. ");
    }
    // The flag decides here, not the code, so a user code left in the filters has no effect while
    // the flag is off.
    if (f.userChosen) {
        c.movement.push_back({Table::Movement, s("cusuarmovi"), Condition::Equals, f.user.code.trimmed()});
        c.text += s("Usuario = ") + name(f.user) + s(". ");
    } else {
        c.text += s("Todos los usuarios del sistema. ");
    }
    const QString type = f.movementType.code.trimmed();
    // Three codes stand for groups of types: ZZZ1 sets no operator, ZZZ2 keeps '+' and ZZZ3 keeps
    // '-'.
    const bool allTypes = type == u"ZZZ1" || type == u"ZZZ2" || type == u"ZZZ3";
    if (type == u"ZZZ2") {
        c.movement.push_back({Table::MovementType, s("coperadora"), Condition::Equals, s("+")});
        c.text += s("Todos los depositos, ");
    } else if (type == u"ZZZ3") {
        c.movement.push_back({Table::MovementType, s("coperadora"), Condition::Equals, s("-")});
        c.text += s("Todos los retiros, ");
    }
    // An exception counts only within a group. ZZZ3 with the excepted type 0012 gives coperadora =
    // '-' and ctipomovim <> '0012'; with a single type chosen, the exception is ignored.
    if (allTypes) {
        if (f.exceptedType.code.trimmed() != u"0000") {
            c.movement.push_back({Table::Movement, s("ctipomovim"), Condition::Differs, f.exceptedType.code.trimmed()});
            c.text += s("excepto el tipo = ") + name(f.exceptedType) + s(". ");
        } else {
            c.text += s("sin excepciones. ");
        }
    } else {
        // Any code outside the three groups is taken literally, even an empty one, which would
        // match blank types instead of all of them.
        c.movement.push_back({Table::Movement, s("ctipomovim"), Condition::Equals, type});
        c.text += s("Tipo de Movimiento = ") + name(f.movementType) + s(". ");
    }
    if (f.origin.code.trimmed() != u"00") {
        c.movement.push_back({Table::Movement, s("corigmovim"), Condition::Equals, f.origin.code.trimmed()});
        c.text += s("Origen de Movimiento = ") + name(f.origin) + s(". ");
    } else {
        c.text += s("Todos los Origenes de Mov., ");
        // The excepted origin is read only when no single origin is chosen, since one equality
        // already rules out the others.
        if (f.exceptedOrigin.code.trimmed() != u"00") {
            c.movement.push_back({Table::Movement, s("corigmovim"), Condition::Differs, f.exceptedOrigin.code.trimmed()});
            c.text += s("excepto el movimiento = ") + name(f.exceptedOrigin) + s(". ");
        } else {
            c.text += s("sin excepciones. ");
        }
    }
    // Here an empty code, not zeros, means all. The condition goes to the movement list alone.
    if (!f.branch.code.trimmed().isEmpty()) {
        c.movement.push_back({Table::Branch, s("ccodsucurs"), Condition::Equals, f.branch.code.trimmed()});
        c.text += s("Sucursal = ") + name(f.branch) + s(". ");
    } else {
        c.text += s("Todos las Sucursales. ");
    }
    if (f.laborCondition.code.trimmed() != u"00") {
        both(Table::Member, Table::Member, "ccondlabor", f.laborCondition.code.trimmed());
        c.text += s("Condición Laboral = ") + name(f.laborCondition) + s(". ");
    } else {
        c.text += s("Todas las Condiciones Laborales. ");
    }
    if (f.notPostedOnly) {
        // Column and value stay empty because render writes the whole test for this operator
        // itself.
        c.movement.push_back({Table::Movement, {}, Condition::NotPosted, {}});
        c.text += s("Solo Movimientos no Aplicados Contablemente. ");
    }
    // This changes the text only; no currency condition is added to either list. The rate is shown
    // as a whole number, so 512.6 reads 513.
    if (f.allInLocal)
        c.text += s(" Todas las Monedas ") + s(" Tipo de Cambio: ") + QString::number(qRound64(f.todayRate));
    else
        c.text += s("Moneda: ") + name(f.currency) + s(" ");
    return c;
}

// Each piece begins with " AND ", so the text must follow an existing condition. Call it at the
// point where the fragment joins the statement, because the values go to the end of `params`. An
// employer filter with alias b gives " AND b.cinstuasoc = ?" and one value.
QString render(const std::vector<Condition>& conditions, const std::map<Table, QString>& aliases, Params* params) {
    QString sql;
    for (const Condition& c : conditions) {
        const auto a = aliases.find(c.table);
        // A table without an alias leaves its column unqualified, which suits a query where that
        // name is unambiguous.
        const QString prefix = a == aliases.end() || a->second.isEmpty() ? QString() : a->second + u'.';
        switch (c.op) {
        case Condition::Equals:
            sql += s(" AND ") + prefix + c.column + s(" = ?");
            params->push_back(c.value);
            break;
        case Condition::Differs:
            sql += s(" AND ") + prefix + c.column + s(" <> ?");
            params->push_back(c.value);
            break;
        case Condition::NotPosted:
            // The parentheses keep the ORs from escaping the surrounding ANDs and undoing the
            // other filters. A null or blank entry number or entry type is enough to count as not
            // posted. No placeholder is written, so no value is pushed.
            sql += s(" AND (") + prefix + s("cnumasient IS NULL OR TRIM(") + prefix + s("cnumasient) = '' OR ") + prefix +
                   s("ctipasient IS NULL OR TRIM(") + prefix + s("ctipasient) = '')");
            break;
        }
    }
    return sql;
}

}  // namespace savingsmovements
