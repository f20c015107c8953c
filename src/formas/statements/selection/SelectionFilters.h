#pragma once
// What the statement screen's filter panel hands to the member selection of a run: the
// column check boxes 1 to 22 with their lists' selected codes, letters, dates, sex and
// ages, the sub-department, the mail options, the anchor, the two order items, the
// format, the identification filter and the comment. Every value here is data: the
// selection binds it, and chooses expressions and orders only from its own tables by
// number.
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

namespace statements {

inline constexpr int kSelectionColumns = 22;

// One column check box and what its choices hold.
struct ColumnChoice {
    bool checked = false;
    QStringList codes;   // the selected codes of its list, in list order
    QDate from, to;      // its date pair
};

// The identification-filter form: a range of member ids (either bound may be empty), or
// a list of ids separated by commas.
struct IdentificationFilter {
    enum class Kind { None, Range, List };
    Kind kind = Kind::None;
    QString from, to;
    QString list;
};

struct SelectionFilters {
    SelectionFilters() {
        columns[0].checked = true;   // the member id and the name are always chosen
        columns[1].checked = true;
    }
    std::array<ColumnChoice, kSelectionColumns> columns;
    ColumnChoice& column(int n) { return columns[size_t(n - 1)]; }
    const ColumnChoice& column(int n) const { return columns[size_t(n - 1)]; }

    QStringList letters;          // the name's letters selected, in list order (check box 2)
    QString sex;                  // "M", "F", or empty for none chosen (check box 18)
    int ageFrom = 0, ageTo = 0;   // check box 19; both 0 means 0 to 100

    bool subdepartment = false;   // "Sub Departamento"
    QStringList subdepartments;   // its selected codes

    bool onlyWithMail = false;     // "Enviar solo a cuentas de correo electrónico"
    bool onlyWithoutMail = false;  // "Imprimir los que no poseen cuenta de correo"

    bool anchor = false;           // "Ancla"
    QString anchorCode;            // the emission code chosen (empty text: members without one)
    bool orderByAnchor = false;    // "Ordenar por Ancla, Puesto y Profesión."

    int order1 = 1;   // item of "Orden 1:" (1 to 16)
    int order2 = 1;   // item of "Orden 2:" (1 to 14)

    int format = 1;   // "Formato del Reporte:" (1 to 45)
    IdentificationFilter identification;
    QString comment;  // the statement comment of the comment form
};

}  // namespace statements
