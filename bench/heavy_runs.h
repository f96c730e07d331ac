// The four heaviest runs of the timing table, written straight from their recurrences with no
// drawing, no sheet and no checks: what any program must at least compute and write to produce
// the same data file. The line writer is a template parameter, so that the bound ("limit") and
// the plain way ("peer") differ only in how the lines are formatted and written.
//
// H1  "Fig. II 2-1" 1=99999 2=2 5=0.001 6..10=0.1  five curves of ML 0.1
// H2  "Fig. IV 2-3" 1=99999 2=2 5=0                six characters, every series
// H3  "Fig. II 6-2" 1=99999 3=0.001 4=0            a life table without harmful genes
// H4  "Fig. III 1-2" 1=99999 2=2                   hosts, parasites and the defence gene
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace heavy {

// Each plotted point becomes the line "(row 1) * x  y", y clamped to 0..1 in the caller's
// variable as the plot does it.
template <typename Lines>
class Plot {
 public:
  Plot(double row1, Lines& lines) : row1_(row1), lines_(lines) {}
  void Point(double x, double& y) {
    if (y > 1) y = 1;
    if (!(y >= 0)) y = 0;
    lines_.Line(row1_ * x, y);
  }

 private:
  double row1_;
  Lines& lines_;
};

inline std::int32_t Round(double value) {
  return static_cast<std::int32_t>(std::nearbyint(value));
}

// H1: a gene of advantage S spreading in five species of mean life 0.1 on one time axis.
template <typename Lines>
void SpreadAgainstMeanLife(Lines& lines) {
  const float n = 99999;
  const float step = 2;
  const double s = 0.001;
  const double mean_life = 0.1;
  const double smallest_mean_life = 0.1;
  const int generations = Round(step);
  Plot plot(99999.0, lines);
  for (int curve = 1; curve <= 5; ++curve) {
    double y = 0.05;
    const auto time_limit = static_cast<float>(static_cast<double>(n) / smallest_mean_life);
    for (float t = 0; t <= time_limit; t = t + step) {
      if (static_cast<double>(t) * mean_life > static_cast<double>(n)) break;
      plot.Point(static_cast<double>(t / n) * mean_life, y);
      for (int g = 0; g < generations; ++g) y = (1 + s) * y / (y * s + 1);
    }
  }
}

// H2: the mimicry model with six characters, Q = 1, every series plotted every other time.
template <typename Lines>
void MimesisSix(Lines& lines) {
  constexpr int kN = 6;
  const float n = 99999;
  const float step = 2;
  const double q = 1;
  const double coupling = 0.03;
  const double own = 0;  // S' - U, the same for both species
  std::array<double, kN> host = {0.1, 0.1, 0.1, 0.2, 0.2, 0.3};
  std::array<double, kN> parasite = host;
  std::array<double, kN> host_work{};
  std::array<double, kN> parasite_work{};
  Plot plot(99999.0, lines);

  const auto bands = [&plot](double x, const std::array<double, kN>& frequency) {
    double y = 0;
    for (int c = 0; c < kN - 1; ++c) {
      y = y + frequency[c];
      plot.Point(x, y);
    }
  };
  std::int64_t k = 0;
  for (float t = 0; t <= n; t = t + 1.0f) {
    const double ratio = static_cast<double>(t) / static_cast<double>(step);
    if (static_cast<float>(ratio) == static_cast<float>(std::floor(ratio))) {
      const double x = static_cast<double>(t) / static_cast<double>(n);
      bands(x, parasite);
      bands(x, host);
      double y = 0;
      for (int c = 0; c < kN; ++c) y = parasite[c] * host[c] + y;
      plot.Point(x, y);
    }
    k = k + 1;
    double total = 0;
    for (int c = 0; c < kN; ++c) {
      parasite_work[c] = ((host[c] * coupling + 1) + own) * parasite[c];
      total = total + parasite_work[c];
    }
    for (int c = 0; c < kN; ++c) parasite[c] = parasite_work[c] / total;
    for (int c = 0; c < kN; ++c) host_work[c] = host_work[c] + parasite[c];
    if (static_cast<double>(k) == q) {
      k = 0;
      total = 0;
      for (int c = 0; c < kN; ++c) {
        host_work[c] = ((1 - (host_work[c] * coupling) / q) + own) * host[c];
        total = total + host_work[c];
      }
      for (int c = 0; c < kN; ++c) {
        host[c] = host_work[c] / total;
        host_work[c] = 0;
      }
    }
  }
}

// H3: the base survival curve under mortality K, then the table lowered at every whole age by
// the genes harmful at that age and carried on to the later ages (lazily: the next age at each
// step, which ends with the same chain of factors 1 - K as carrying on every later age).
template <typename Lines>
void LifeTable(Lines& lines) {
  const float n = 99999;
  const float step = 1;
  const double mortality = 0.001;
  const float genes = 0;
  const double harm = 0.5;
  const double mutation_rate = 0.00001;
  std::vector<double> table(static_cast<std::size_t>(Round(n)) + 1, 0.0);
  const auto at = [&table](float age) -> double& {
    return table[static_cast<std::size_t>(Round(age))];
  };
  const double length = n;
  Plot plot(99999.0, lines);

  double survivors = 1;
  for (float t = 0; t <= n; t = t + step) {
    at(t) = survivors;
    plot.Point(static_cast<double>(t) / length, survivors);
    survivors = (1 - mortality) * survivors;
  }

  for (float t = 0; t <= n; t = t + 1) {
    const double harm_at_age = harm * at(t);
    if (harm_at_age == 0) {
      // Past age 0 the later ages still owe their carry-on from this age.
      if (t > 0) {
        for (float j = t + 1; j <= n; j = j + 1) at(j) = (1 - mortality) * at(j - 1);
      }
      break;
    }
    double frequency = (static_cast<double>(genes) * mutation_rate) / harm_at_age;
    if (frequency > 1) frequency = 1;
    at(t) = (1 - frequency * harm) * at(t);
    if (t + 1 <= n) at(t + 1) = (1 - mortality) * at(t);
  }

  for (float t = 0; t <= n; t = t + 1) plot.Point(static_cast<double>(t) / length, at(t));
}

// H4: hosts and parasites in Volterra's equations with a defence gene, two generations a
// point.
template <typename Lines>
void Volterra(Lines& lines) {
  const float n = 99999;
  const float step = 2;
  std::int32_t hosts = 10000;
  std::int32_t parasites = 1000;
  double defence = 0.8;
  const double a = 0.1, b = 0.000005, c_max = 0.00002, e = 0.1, c_prime_max = 0.00002;
  const double s_max = 0.01, u = 0.001;
  const double scale = a / b;
  Plot plot(99999.0, lines);

  for (float t = 1; t <= n; t = t + step) {
    const double x = static_cast<double>(t) / static_cast<double>(n);
    double hosts_y = static_cast<double>(hosts) / scale;
    double parasites_y = static_cast<double>(parasites) / scale;
    plot.Point(x, hosts_y);
    plot.Point(x, parasites_y);
    plot.Point(x, defence);
    const int generations = Round(step);
    for (int g = 0; g < generations; ++g) {
      const double shield = 1 - defence / 2;
      const double old_x = static_cast<double>(hosts);
      const double old_y = static_cast<double>(parasites);
      hosts = Round(old_x * ((1 + a) - b * old_x - shield * c_max * old_y));
      const double new_x = static_cast<double>(hosts);
      parasites = Round(old_y * ((1 - e) + shield * c_prime_max * new_x));
      const double s = shield * s_max;
      defence = defence * ((s + 1) - u) / (defence * s + 1);
    }
  }
}

// Runs the heavy run named "H1" .. "H4"; false for any other name.
template <typename Lines>
bool RunNamed(std::string_view name, Lines& lines) {
  if (name == "H1") {
    SpreadAgainstMeanLife(lines);
  } else if (name == "H2") {
    MimesisSix(lines);
  } else if (name == "H3") {
    LifeTable(lines);
  } else if (name == "H4") {
    Volterra(lines);
  } else {
    return false;
  }
  return true;
}

}  // namespace heavy
