#include "SqliteSum.h"

#include "ValueChecks.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>

namespace {

// Below 2^31 a double that stands for a decimal of six places comes back exactly from
// millionths rounded to the nearest integer; beyond, through its shortest text.
constexpr double kFastLimit = 2147483648.0;

Decimal decimalOf(double x) {
    if (std::fabs(x) < kFastLimit) return Decimal::fromRaw(Decimal::Raw(std::llround(x * 1e6)));
    return Decimal::fromDouble(x);
}

// Lives in the memory sqlite3_aggregate_context gives: zeroed (a valid empty state) and
// only 8-byte aligned, so the 128-bit total is kept as bytes.
struct SumState {
    unsigned char exactBytes[sizeof(Decimal)];
    sqlite3_int64 intSum;
    sqlite3_int64 count;
    bool approximate;  // a non-integer value was added
    bool overflow;     // the integer sum left the 64-bit range

    Decimal exact() const {
        Decimal::Raw raw;
        std::memcpy(&raw, exactBytes, sizeof raw);
        return Decimal::fromRaw(raw);
    }
    void addExact(const Decimal& d) {
        const Decimal::Raw raw = (exact() + d).raw();
        std::memcpy(exactBytes, &raw, sizeof raw);
    }
    void add(sqlite3_value* v, bool inverse) {
        const int type = sqlite3_value_numeric_type(v);
        if (type == SQLITE_NULL) return;
        count += inverse ? -1 : 1;
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 x = sqlite3_value_int64(v);
            if (!overflow) {
                const bool of = inverse ? __builtin_sub_overflow(intSum, x, &intSum)
                                        : __builtin_add_overflow(intSum, x, &intSum);
                overflow = of;
            }
            const Decimal d((long long)x);
            addExact(inverse ? -d : d);
        } else {
            approximate = true;
            const Decimal d = decimalOf(sqlite3_value_double(v));
            addExact(inverse ? -d : d);
        }
    }
};

SumState* state(sqlite3_context* ctx, bool create) {
    return static_cast<SumState*>(sqlite3_aggregate_context(ctx, create ? int(sizeof(SumState)) : 0));
}

void step(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (SumState* s = state(ctx, true)) s->add(argv[0], false);
    else sqlite3_result_error_nomem(ctx);
}

void inverse(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (SumState* s = state(ctx, true)) s->add(argv[0], true);
}

// The exact total as a double, or the refusal when a double cannot carry it.
void exactResult(sqlite3_context* ctx, const Decimal& total) {
    if (total.isOverflow() || total.abs() > valuechecks::sqliteAmountLimit()) {
        sqlite3_result_error(ctx, valuechecks::sqliteSumMessage().toUtf8().constData(), -1);
        return;
    }
    sqlite3_result_double(ctx, total.toDouble());
}

void sumResult(sqlite3_context* ctx, const SumState* s) {
    if (!s || s->count <= 0) {
        sqlite3_result_null(ctx);
    } else if (s->approximate) {
        exactResult(ctx, s->exact());
    } else if (s->overflow) {
        sqlite3_result_error(ctx, "integer overflow", -1);
    } else if (s->exact().abs() > valuechecks::sqliteAmountLimit()) {
        // Whole amounts are kept as integers: their sum is held to the same range as any
        // other, whether the amounts happen to carry cents or not.
        sqlite3_result_error(ctx, valuechecks::sqliteSumMessage().toUtf8().constData(), -1);
    } else {
        sqlite3_result_int64(ctx, s->intSum);
    }
}

void sumValue(sqlite3_context* ctx) { sumResult(ctx, state(ctx, false)); }
void sumFinal(sqlite3_context* ctx) { sumResult(ctx, state(ctx, false)); }

void totalResult(sqlite3_context* ctx) {
    const SumState* s = state(ctx, false);
    if (!s) sqlite3_result_double(ctx, 0.0);
    else exactResult(ctx, s->exact());
}

}  // namespace

namespace sqlite_sum {

bool install(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    return sqlite3_create_window_function(db, "sum", 1, flags, nullptr, step, sumFinal, sumValue, inverse,
                                          nullptr) == SQLITE_OK &&
           sqlite3_create_window_function(db, "total", 1, flags, nullptr, step, totalResult, totalResult,
                                          inverse, nullptr) == SQLITE_OK;
}

}  // namespace sqlite_sum
