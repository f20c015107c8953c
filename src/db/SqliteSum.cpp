#include "SqliteSum.h"

#include <sqlite3.h>

#include <cmath>

namespace {

struct SumState {
    double sum = 0;
    double compensation = 0;
    sqlite3_int64 intSum = 0;
    sqlite3_int64 count = 0;
    bool approximate = false;  // a non-integer value was added
    bool overflow = false;     // the integer sum left the 64-bit range

    void addDouble(double x) {
        const double t = sum + x;
        if (std::isfinite(t)) {
            if (std::fabs(sum) >= std::fabs(x)) compensation += (sum - t) + x;
            else compensation += (x - t) + sum;
        }
        sum = t;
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
            addDouble(inverse ? -double(x) : double(x));
        } else {
            approximate = true;
            const double x = sqlite3_value_double(v);
            addDouble(inverse ? -x : x);
        }
    }
    double total() const { return std::isfinite(sum) ? sum + compensation : sum; }
};

SumState* state(sqlite3_context* ctx, bool create) {
    return static_cast<SumState*>(sqlite3_aggregate_context(ctx, create ? int(sizeof(SumState)) : 0));
}

// sqlite3_aggregate_context gives zeroed memory, which is a valid empty SumState.
void step(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (SumState* s = state(ctx, true)) s->add(argv[0], false);
    else sqlite3_result_error_nomem(ctx);
}

void inverse(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (SumState* s = state(ctx, true)) s->add(argv[0], true);
}

void sumResult(sqlite3_context* ctx, const SumState* s) {
    if (!s || s->count <= 0) {
        sqlite3_result_null(ctx);
    } else if (s->approximate) {
        sqlite3_result_double(ctx, s->total());
    } else if (s->overflow) {
        sqlite3_result_error(ctx, "integer overflow", -1);
    } else {
        sqlite3_result_int64(ctx, s->intSum);
    }
}

void sumValue(sqlite3_context* ctx) { sumResult(ctx, state(ctx, false)); }
void sumFinal(sqlite3_context* ctx) { sumResult(ctx, state(ctx, false)); }

void totalResult(sqlite3_context* ctx) {
    const SumState* s = state(ctx, false);
    sqlite3_result_double(ctx, s ? s->total() : 0.0);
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
