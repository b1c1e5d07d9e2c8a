#include "stats/TypedFigures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <utility>

namespace vq {

namespace {

// An analysis asks for the same values as typed, and for the same
// polynomial of them, several times in one run (a fit, its check, its
// F-tests and its table): the last few answers on each thread are kept
// with the values they were formed from, compared bit for bit.
struct AskedBytes {
    const void* at;
    std::size_t size;
};

// The bytes of v(1..n) (those v holds).
template <class T>
AskedBytes BytesOf(int n, const std::vector<T>& v)
{
    const std::size_t count = n < 1 || v.size() < 2 ? 0 : std::min(static_cast<std::size_t>(n), v.size() - 1);
    return {count > 0 ? static_cast<const void*>(v.data() + 1) : nullptr, count * sizeof(T)};
}

template <class Answer>
class RecentAnswers {
public:
    // `ask`: what the answer depends on, besides n and kind.
    const Answer* Find(int n, int kind, std::initializer_list<AskedBytes> ask) const
    {
        for (const Kept& kept : kept_) {
            if (kept.n != n || kept.kind != kind || kept.sizes.size() != ask.size())
                continue;
            std::size_t offset = 0, part = 0;
            bool same = true;
            for (const AskedBytes& bytes : ask) {
                same = same && kept.sizes[part++] == bytes.size &&
                       (bytes.size == 0 || std::memcmp(kept.bytes.data() + offset, bytes.at, bytes.size) == 0);
                offset += bytes.size;
            }
            if (same)
                return &kept.answer;
        }
        return nullptr;
    }
    const Answer& Keep(int n, int kind, std::initializer_list<AskedBytes> ask, Answer answer)
    {
        if (kept_.size() == kKept)
            kept_.pop_back();
        Kept kept{n, kind, {}, {}, std::move(answer)};
        for (const AskedBytes& bytes : ask) {
            kept.sizes.push_back(bytes.size);
            const auto* from = static_cast<const unsigned char*>(bytes.at);
            if (bytes.size > 0)
                kept.bytes.insert(kept.bytes.end(), from, from + bytes.size);
        }
        kept_.push_front(std::move(kept));
        return kept_.front().answer;
    }

private:
    struct Kept {
        int n, kind;
        std::vector<std::size_t> sizes;
        std::vector<unsigned char> bytes;
        Answer answer;
    };
    static constexpr std::size_t kKept = 4;
    std::deque<Kept> kept_;
};

template <class Held, class T>
std::vector<Reckoned> TypedOfFormed(int n, const std::vector<T>& v)
{
    std::vector<Reckoned> typed(static_cast<std::size_t>(n < 0 ? 0 : n) + 1);
    for (int i = 1; i <= n && static_cast<std::size_t>(i) < v.size(); ++i)
        typed[static_cast<std::size_t>(i)] = Reckoned::Typed(static_cast<Held>(v[static_cast<std::size_t>(i)]));
    return typed;
}

template <class Held, class T>
std::vector<Reckoned> TypedOf(int n, const std::vector<T>& v)
{
    thread_local RecentAnswers<std::vector<Reckoned>> recent;
    const int kind = static_cast<int>(sizeof(Held) * 8 + sizeof(T));
    if (const std::vector<Reckoned>* kept = recent.Find(n, kind, {BytesOf(n, v)}))
        return *kept;
    return recent.Keep(n, kind, {BytesOf(n, v)}, TypedOfFormed<Held>(n, v));
}

TypedPolynomial FitPolynomialFormed(int n, const std::vector<Reckoned>& x, const std::vector<Reckoned>& y,
                                    int degree);

} // namespace

std::vector<Reckoned> TypedValues(int n, const std::vector<double>& v, bool heldInSingle)
{
    return heldInSingle ? TypedOf<float>(n, v) : TypedOf<double>(n, v);
}

std::vector<Reckoned> TypedValues(int n, const std::vector<float>& v) { return TypedOf<float>(n, v); }

std::vector<Reckoned> TypedPairMeanValues(int n, const std::vector<Reckoned>& u, const std::vector<Reckoned>& v)
{
    std::vector<Reckoned> m(std::min(u.size(), v.size()));
    const Reckoned two = Reckoned::Exact(2);
    for (int i = 1; i <= n && static_cast<size_t>(i) < m.size(); ++i)
        m[static_cast<size_t>(i)] = (u[static_cast<size_t>(i)] + v[static_cast<size_t>(i)]) / two;
    return m;
}

bool VariesAsTyped(int n, const std::vector<Reckoned>& v)
{
    for (int i = 2; i <= n; ++i) {
        if (!(v[static_cast<std::size_t>(i)] - v[1]).MayBeZero())
            return true;
    }
    return false;
}

ResultFigure DecidedMean(double mean, int n, const std::vector<float>& v)
{
    return DecideFigure(mean, ReckonedMean(n, TypedValues(n, v)));
}

ResultFigure DecidedMean(double mean, int n, const std::vector<double>& v, bool heldInSingle)
{
    return DecideFigure(mean, ReckonedMean(n, TypedValues(n, v, heldInSingle)));
}

Reckoned ReckonedSum(int n, const std::vector<Reckoned>& v)
{
    Reckoned sum;
    for (int i = 1; i <= n; ++i)
        sum += v[static_cast<std::size_t>(i)];
    return sum;
}

Reckoned ReckonedMean(int n, const std::vector<Reckoned>& v)
{
    return ReckonedSum(n, v) / Reckoned::Exact(n);
}

ReckonedMoments CentralMoments(int n, const std::vector<Reckoned>& v)
{
    ReckonedMoments m;
    m.mean = ReckonedMean(n, v);
    for (int i = 1; i <= n; ++i) {
        const Reckoned d = v[static_cast<std::size_t>(i)] - m.mean;
        const Reckoned d2 = d * d;
        m.second += d2;
        m.third += d2 * d;
        m.fourth += d2 * d2;
    }
    const Reckoned count = Reckoned::Exact(n);
    m.second /= count;
    m.third /= count;
    m.fourth /= count;
    return m;
}

Reckoned MomentSkewness(const ReckonedMoments& m) { return m.third / (m.second * Sqrt(m.second)); }

Reckoned MomentKurtosis(const ReckonedMoments& m) { return m.fourth / (m.second * m.second) - Reckoned::Exact(3); }

Reckoned ReckonedCorrelation(int n, const std::vector<Reckoned>& x, const std::vector<Reckoned>& y)
{
    const Reckoned mx = ReckonedMean(n, x), my = ReckonedMean(n, y);
    Reckoned sxx, syy, sxy;
    for (int i = 1; i <= n; ++i) {
        const Reckoned u = x[static_cast<std::size_t>(i)] - mx, v = y[static_cast<std::size_t>(i)] - my;
        sxx += u * u;
        syy += v * v;
        sxy += u * v;
    }
    return sxy / Sqrt(sxx * syy);
}

Reckoned InversePowerAsTyped(const Reckoned& x, float limit, float exponent)
{
    const Reckoned xt = x.Value() < static_cast<double>(limit) ? Reckoned::Exact(limit) : x;
    const double e = exponent;
    if (e == std::floor(e) && std::fabs(e) <= 64) {
        Reckoned power = Reckoned::Exact(1);
        for (int k = 0; k < static_cast<int>(std::fabs(e)); ++k)
            power *= xt;
        return e >= 0 ? Reckoned::Exact(1) / power : power;
    }
    const double base = xt.Value(), power = std::pow(base, e);
    const double relative = std::fabs(e) * (xt.Error() / std::fabs(base) + 0x1p-53) + 0x1p-51;
    return Reckoned::Exact(1) / Reckoned::Within(power, std::fabs(power) * relative * (1 + 0x1p-40));
}

Reckoned TypedPolynomial::At(const Reckoned& x) const
{
    const Reckoned t = (x - centre) / scale;
    Reckoned value;
    for (std::size_t j = inT.size(); j-- > 0;)
        value = value * t + inT[j];
    return value;
}

TypedPolynomial FitPolynomialAsTyped(int n, const std::vector<Reckoned>& x, const std::vector<Reckoned>& y, int degree)
{
    thread_local RecentAnswers<TypedPolynomial> recent;
    if (const TypedPolynomial* kept = recent.Find(n, degree, {BytesOf(n, x), BytesOf(n, y)}))
        return *kept;
    return recent.Keep(n, degree, {BytesOf(n, x), BytesOf(n, y)}, FitPolynomialFormed(n, x, y, degree));
}

namespace {

TypedPolynomial FitPolynomialFormed(int n, const std::vector<Reckoned>& x, const std::vector<Reckoned>& y, int degree)
{
    TypedPolynomial p;
    const std::size_t d = static_cast<std::size_t>(degree < 0 ? 0 : degree), size = d + 1;
    // The centre and scale: exact numbers, the mean of x and a power of two
    // at its spread, so that t lies about -1 to 1.
    double sum = 0, spread = 0;
    for (int i = 1; i <= n; ++i)
        sum += x[static_cast<std::size_t>(i)].Value();
    const double centre = n > 0 ? sum / n : 0.0;
    for (int i = 1; i <= n; ++i)
        spread = std::max(spread, std::fabs(x[static_cast<std::size_t>(i)].Value() - centre));
    int exponent = 0;
    std::frexp(spread > 0 && std::isfinite(spread) ? spread : 1.0, &exponent);
    p.centre = Reckoned::Exact(centre);
    p.scale = Reckoned::Exact(std::ldexp(1.0, exponent));
    // The normal equations: sums of t^(j + k) and of t^j y.
    std::vector<Reckoned> powers(2 * d + 1);
    std::vector<std::vector<Reckoned>> a(size, std::vector<Reckoned>(size + 1));
    for (int i = 1; i <= n; ++i) {
        const Reckoned t = (x[static_cast<std::size_t>(i)] - p.centre) / p.scale;
        Reckoned power = Reckoned::Exact(1);
        for (std::size_t m = 0; m <= 2 * d; ++m) {
            powers[m] += power;
            if (m <= d)
                a[m][size] += power * y[static_cast<std::size_t>(i)];
            power *= t;
        }
    }
    for (std::size_t j = 0; j < size; ++j)
        for (std::size_t k = 0; k < size; ++k)
            a[j][k] = powers[j + k];
    // Elimination with the pivot of largest size.
    for (std::size_t c = 0; c < size; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < size; ++r)
            if (std::fabs(a[r][c].Value()) > std::fabs(a[pivot][c].Value()))
                pivot = r;
        std::swap(a[c], a[pivot]);
        for (std::size_t r = c + 1; r < size; ++r) {
            const Reckoned factor = a[r][c] / a[c][c];
            for (std::size_t k = c; k <= size; ++k)
                a[r][k] -= factor * a[c][k];
        }
    }
    p.inT.assign(size, Reckoned());
    for (std::size_t c = size; c-- > 0;) {
        Reckoned value = a[c][size];
        for (std::size_t k = c + 1; k < size; ++k)
            value -= a[c][k] * p.inT[k];
        p.inT[c] = value / a[c][c];
    }
    // The coefficients of the powers of x: t^j = ((x - c) / s)^j expanded.
    p.coef.assign(size + 1, Reckoned());
    std::vector<Reckoned> binomial(size, Reckoned::Exact(1)); // row j of Pascal's triangle
    const Reckoned minusCentre = -p.centre;
    for (std::size_t j = 0; j < size; ++j) {
        if (j > 0) {
            for (std::size_t m = j; m-- > 1;)
                binomial[m] += binomial[m - 1];
        }
        Reckoned scaled = p.inT[j];
        for (std::size_t s = 0; s < j; ++s)
            scaled /= p.scale;
        for (std::size_t m = 0; m <= j; ++m) {
            Reckoned term = scaled * binomial[m];
            for (std::size_t s = m; s < j; ++s)
                term *= minusCentre;
            p.coef[m + 1] += term;
        }
    }
    return p;
}

} // namespace

bool OnThePolynomial(int n, const std::vector<Reckoned>& x, const std::vector<Reckoned>& y, const TypedPolynomial& p)
{
    for (int i = 1; i <= n; ++i) {
        if (!(y[static_cast<std::size_t>(i)] - p.At(x[static_cast<std::size_t>(i)])).MayBeZero())
            return false;
    }
    return true;
}

Reckoned ReckonedAtRank(const std::vector<Reckoned>& v, double rank)
{
    const int i = static_cast<int>(std::floor(rank));
    const double f = rank - i;
    const Reckoned& low = v[static_cast<std::size_t>(i)];
    if (f == 0)
        return low;
    return low + Reckoned::Within(f, f * 0x1p-51) * (v[static_cast<std::size_t>(i) + 1] - low);
}

} // namespace vq
