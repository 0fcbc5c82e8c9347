# Draws the six charts from the CSV files of numdemo_charts, each as SVG and as PNG:
#
#   gnuplot -c charts/draw_charts.gnuplot DIR
#
# DIR holds quadrature.csv, crossover.csv, series.csv, cancellation.csv, series_terms.csv and
# rules.csv (the rules of the programs' list, which numdemo_charts writes beside the data) and
# receives quadrature_f, quadrature_g, quadrature_v, series, cancellation and series_terms (.svg,
# .png). DIR must be an
# absolute path: gnuplot reads a file name that begins with "<" as a command to run, and an
# absolute path never does.
#
# For a projector and for black-and-white print: every line is solid (a dashed line breaks into
# confetti where a curve is noisy); Real6 has filled markers and double open ones of the same
# shape, each rule or method a marker shape and a colour of its own, and the legend shows line
# and marker. Markers sit on samples, at intervals. Notes are as large as the axis labels; tick
# labels write the minus sign as "−". Every figure in a note is read from the files, and every
# number is written as on the pages (web/src/number-text.js): the decimal point, the minus sign
# "−", powers of ten as "2.06·10⁻⁹".

if (ARGC != 1 || ARG1[1:1] ne "/") {
  print "draw_charts.gnuplot: give the folder of the CSV files as an absolute path"
  exit status 2
}
dir = ARG1
quadrature = dir . "/quadrature.csv"
crossovers = dir . "/crossover.csv"
series = dir . "/series.csv"
cancellation = dir . "/cancellation.csv"
terms = dir . "/series_terms.csv"
rule_list = dir . "/rules.csv"

set encoding utf8
set datafile separator ","

width = 1440
height = 1080

# --- texts ---
# A number with the minus sign "−" and the decimal point.
signed(v) = (v < 0 ? "−" : "") . gprintf("%g", abs(v))
signed_tenths(v) = (v < 0 ? "−" : "") . gprintf("%.1f", abs(v))
# A whole number in superscript digits: "⁻¹⁶".
superscript_digit(c) = (c eq "-" ? "⁻" : word("⁰ ¹ ² ³ ⁴ ⁵ ⁶ ⁷ ⁸ ⁹", c + 1))
superscript_text(s) = (strlen(s) == 0 ? "" : superscript_digit(s[1:1]) . superscript_text(s[2:*]))
superscript(k) = superscript_text(sprintf("%d", k))
# 10^k as a tick label: "10⁻¹⁶", 1 and 10 as they are.
power_of_ten(k) = (k == 0 ? "1" : (k == 1 ? "10" : "10" . superscript(k)))
# v > 0 as "m.mm·10ᵏ" with three digits, the exponent that of the rounded mantissa; for k = 0,
# 1 and 2 without the power: "3.14", "50.6", "489".
exponent_of_ten(v) = floor(log10(v) + 1e-12)
mantissa_of(v) = v / 10.0**exponent_of_ten(v)
scientific_exponent(v) = exponent_of_ten(v) + (mantissa_of(v) >= 9.995 ? 1 : 0)
plain_scientific(v) = (scientific_exponent(v) >= 0 && scientific_exponent(v) <= 2)
scientific(v) = plain_scientific(v) ? sprintf(sprintf("%%.%df", 2 - scientific_exponent(v)), v) : \
  gprintf("%.2f", v / 10.0**scientific_exponent(v)) . "·" . power_of_ten(scientific_exponent(v))

# --- the data behind the notes ---
# The rules, in the order of the programs' list: each one's name, its title in the legend and
# the order of its error in n for f (the root's steep fall at x = 1 slows every rule down) and g.
stats rule_list skip 1 using 3 nooutput
rule_count = STATS_records
array rule_title[rule_count]
array order_f[rule_count]
array order_g[rule_count]
rules = ""
i = 0
stats rule_list skip 1 using (i = i + 1, rules = rules . " " . strcol(1), rule_title[i] = strcol(2), \
  order_f[i] = $3, order_g[i] = $4, 0) nooutput
order(integrand, i) = (integrand eq "f" ? order_f[i] : order_g[i])
# The place of a rule in the list, for the notes on particular rules.
rule_index(name) = sum [k = 1:rule_count] (word(rules, k) eq name ? k : 0)
trapezoid = rule_index("trapezoid")
simpson = rule_index("simpson")
maclaurin = rule_index("maclaurin")
rectangle = rule_index("rectangle")

# C of C·n^-p for each rule: the double error at n = 64, far from both ends, times 64^p.
array constant_f[rule_count]
array constant_g[rule_count]
do for [i = 1:rule_count] {
  do for [integrand in "f g"] {
    stats quadrature skip 1 using ((strcol(1) eq word(rules, i) && strcol(2) eq integrand && $3 == 64) ? $8 : NaN) nooutput
    if (integrand eq "f") { constant_f[i] = STATS_max * 64.0**order_f[i] } else { constant_g[i] = STATS_max * 64.0**order_g[i] }
  }
}
law(integrand, i, n) = (integrand eq "f" ? constant_f[i] : constant_g[i]) * n**(-order(integrand, i))

# Where rounding takes over in each rule for g (crossover.csv): the n of the grid from which the
# rounding error of a type stays above the method error, none where it never does, and the n
# where the method error's law meets the median rounding error. Index 2i - 1 Real6, 2i double.
none = 1e9
array takeover_n[2 * rule_count]
array predicted_n[2 * rule_count]
array takeover_error[2 * rule_count]
array largest_ratio[2 * rule_count]
do for [j = 0:2 * rule_count - 1] {
  i = j / 2 + 1
  type = (j % 2 ? "double" : "real6")
  stats crossovers skip 1 using ((strcol(1) eq word(rules, i) && strcol(2) eq "g" && strcol(3) eq type) ? (strcol(4) eq "" ? none : real(strcol(4))) : NaN) nooutput
  takeover_n[j + 1] = STATS_max
  stats crossovers skip 1 using ((strcol(1) eq word(rules, i) && strcol(2) eq "g" && strcol(3) eq type) ? $5 : NaN) nooutput
  predicted_n[j + 1] = STATS_max
  # The total error of that type at the takeover, where quadrature_g marks it.
  takeover_error[j + 1] = NaN
  if (takeover_n[j + 1] < none) {
    n0 = takeover_n[j + 1]
    stats quadrature skip 1 using ((strcol(1) eq word(rules, i) && strcol(2) eq "g" && $3 == n0) ? column(7 + j % 2) : NaN) nooutput
    takeover_error[j + 1] = STATS_max
  }
  # The largest ratio |rounding error| / |method error| over the grid.
  stats quadrature skip 1 using ((strcol(1) eq word(rules, i) && strcol(2) eq "g") ? abs(column(10 + j % 2) / $9) : NaN) nooutput
  largest_ratio[j + 1] = STATS_max
}
# For f the largest ratio of any rule in Real6: rounding stays far below the method.
stats quadrature skip 1 using (strcol(2) eq "f" ? abs($10 / $9) : NaN) nooutput
largest_ratio_f = STATS_max

# The flat bottom of Simpson's Real6 curve for g: the distance of e to the nearest Real6 value.
stats quadrature skip 1 using ((strcol(1) eq "simpson" && strcol(2) eq "g") ? $7 : NaN) nooutput
floor_g = STATS_min
stats quadrature skip 1 using ((strcol(1) eq "simpson" && strcol(2) eq "g" && $7 == floor_g) ? $3 : NaN) nooutput
floor_g_n = STATS_min
floor_g_hits = STATS_records

# Where cancellation takes over in the direct sum: below the lowest x at which its true error is
# still less than twice the cut-off error, the true error is more than twice it everywhere.
stats series skip 1 using ((strcol(1) eq "unstable" && $2 < 0) ? ($10 < 2 * $12 ? $2 : 0) : NaN) nooutput
cancels_real6 = STATS_min - 0.5
stats series skip 1 using ((strcol(1) eq "unstable" && $2 < 0) ? ($11 < 2 * $13 ? $2 : 0) : NaN) nooutput
cancels_double = STATS_min - 0.5
stats series skip 1 using ((strcol(1) eq "unstable" && $2 == cancels_real6) ? $10 : NaN) nooutput
cancels_real6_error = STATS_max
stats series skip 1 using ((strcol(1) eq "unstable" && $2 == cancels_double) ? $11 : NaN) nooutput
cancels_double_error = STATS_max
stats series skip 1 using ((strcol(1) eq "unstable" && $2 == 80) ? $12 : NaN) nooutput
cutoff_at_80 = STATS_max
# The stable method's rows, by their place in the grid of x (the unstable rows follow in the
# same order): the true errors of each type and the cut-off error with Real6's term count.
stats series skip 1 using (strcol(1) eq "stable" ? 1 : NaN) nooutput
grid_size = STATS_records
array stable_true_real6[grid_size]
array stable_true_double[grid_size]
array stable_cutoff[grid_size]
i = 0
stats series skip 1 using (strcol(1) eq "stable" ? (i = i + 1, stable_true_real6[i] = $10, \
  stable_true_double[i] = $11, stable_cutoff[i] = $12, 0) : NaN) nooutput
stable_true(t, j) = (t == 1 ? stable_true_real6[j] : stable_true_double[j])
# Where the direct sum becomes the more accurate of the two, for each type: the first x >= 0 at
# which its true error is below the stable one's, and at how many of the x from there to 80.
array direct_better_from[2]
array direct_better_count[2]
array direct_better_of[2]
do for [t = 1:2] {
  j = 0
  stats series skip 1 using (strcol(1) eq "stable" ? NaN : (j = j + 1, \
    ($2 >= 0 && column(9 + t) < stable_true(t, j)) ? $2 : NaN)) nooutput
  direct_better_from[t] = STATS_min
  j = 0
  stats series skip 1 using (strcol(1) eq "stable" ? NaN : (j = j + 1, \
    $2 >= direct_better_from[t] ? (column(9 + t) < stable_true(t, j) ? 1 : 0) : NaN)) nooutput
  direct_better_count[t] = STATS_sum
  direct_better_of[t] = STATS_records
}
# Each type's unit roundoff, half a unit in the last place of 1, in per cent: 2^-40 and 2^-53.
unit_real6 = 100 * 2.0**-40
unit_double = 100 * 2.0**-53
# Every squaring doubles the stable method's relative error: at x = 80, after seven of them,
# its true error and the direct sum's in units of Real6's unit roundoff.
stats series skip 1 using ((strcol(1) eq "stable" && $2 == 80) ? $10 / unit_real6 : NaN) nooutput
stable_units_at_80 = STATS_max
stats series skip 1 using ((strcol(1) eq "unstable" && $2 == 80) ? $10 / unit_real6 : NaN) nooutput
direct_units_at_80 = STATS_max
# The stable method's cut-off error is drawn where it differs visibly from the direct sum's: by
# more than a factor of 2 at some x.
j = 0
stats series skip 1 using (strcol(1) eq "stable" ? NaN : (j = j + 1, \
  ($12 > 0 && stable_cutoff[j] > 0) ? abs(log($12 / stable_cutoff[j])) : NaN)) nooutput
stable_cutoff_apart = STATS_max > log(2)

# The decimal digits of each type: its significant bits times log10(2).
digits_real6 = 40 * log10(2)
digits_double = 53 * log10(2)
# Where the digits lost reach them: between the last x at or above the level and the next,
# linearly.
array crossing[2]
do for [t = 1:2] {
  level = (t == 1 ? digits_real6 : digits_double)
  stats cancellation skip 1 using ($4 >= level ? $1 : NaN) nooutput
  x1 = STATS_max
  stats cancellation skip 1 using ($1 == x1 ? $4 : NaN) nooutput
  d1 = STATS_max
  stats cancellation skip 1 using ($1 == x1 + 0.5 ? $4 : NaN) nooutput
  d2 = STATS_max
  crossing[t] = x1 + 0.5 * (d1 - level) / (d1 - d2)
}

# A Real6 from its twelve hex digits (exponent byte, then the mantissa's five bytes from the
# lowest, the sign in the top bit of the last): its magnitude, exact as a double.
byte(s, i) = ("0x" . s[2 * i + 1:2 * i + 2]) + 0
real6_magnitude(s) = (strlen(s) != 12 ? NaN : (byte(s, 0) == 0 ? 0 : \
  (((byte(s, 5) | 128) * 2.0**32 + byte(s, 4) * 2.0**24 + byte(s, 3) * 65536.0 + byte(s, 2) * 256.0 + byte(s, 1)) * 2.0**(byte(s, 0) - 168))))
real6_value(s) = ((byte(s, 5) & 128) ? -1 : 1) * real6_magnitude(s)
signed_scientific(v) = (v < 0 ? "−" : "") . scientific(abs(v))
# For the quadrature charts: v > 0 as every note writes it, a ratio below 1 with three digits
# (0.751) or as a power, a whole number.
point_scientific(v) = scientific(v)
point_ratio(v) = (v >= 0.01 ? sprintf("%.3g", v) : point_scientific(v))
point_whole(v) = (v < 1e6 ? sprintf("%.0f", v) : point_scientific(v))

# The largest partial sum at x = -20, and one unit in its last place in each type: 2^(E - 39)
# for Real6's 40 significant bits, 2^(E - 52) for double's 53, with 2^E <= the sum < 2^(E+1).
stats terms skip 1 using (strcol(1) eq "-20" ? abs($7) : NaN) nooutput
largest_sum = STATS_max
largest_sum_k = STATS_index_max
stats terms skip 1 using (strcol(1) eq "-20" ? $2 : NaN) nooutput
last_k = STATS_max
stats terms skip 1 using ((strcol(1) eq "-20" && $2 == last_k) ? real6_value(strcol(5)) : NaN) nooutput
last_sum_real6 = STATS_max
stats terms skip 1 using ((strcol(1) eq "-20" && $2 == last_k) ? $7 : NaN) nooutput
last_sum_double = STATS_max
largest_sum_exponent = floor(log(largest_sum) / log(2))
sum_unit_real6 = 2.0**(largest_sum_exponent - 39)
sum_unit_double = 2.0**(largest_sum_exponent - 52)
stats cancellation skip 1 using ($1 == -20 ? $3 : NaN) nooutput
exp_minus_20 = STATS_max
# The partial sum without rounding at the last k, what the cut-off alone leaves: each type's
# deviation from e^-20 is the cut-off error S - e^-20 plus its rounding error s - S.
stats terms skip 1 using ((strcol(1) eq "-20" && $2 == last_k) ? $8 : NaN) nooutput
last_sum_exact = STATS_max
cutoff_at_minus_20 = last_sum_exact - exp_minus_20
rounding_real6_at_minus_20 = last_sum_real6 - last_sum_exact
rounding_double_at_minus_20 = last_sum_double - last_sum_exact

# --- drawing ---
# Okabe-Ito colours, distinct for colour-blind readers too, one for each rule in turn.
rule_colours = "#0072B2 #D55E00 #009E73 #CC79A7 #E69F00 #56B4E9"
# Filled markers for Real6, the open ones of the same shape for double.
filled_markers = "7 5 9 13 11 15"
open_markers = "6 4 8 12 10 14"
if (rule_count > words(rule_colours)) {
  print sprintf("draw_charts.gnuplot: %d rules, but colours and markers for %d", rule_count, words(rule_colours))
  exit status 1
}

grey = "#555555"
set style line 20 lc rgb grey lw 1.5 dt 1
set grid xtics ytics mxtics mytics lc rgb "#dedede" lw 1 dt 1
set border lw 1.5
set samples 400

do for [kind in "svg png"] {
  # The two terminals measure text and markers differently: the sizes that look alike.
  if (kind eq "svg") {
    font = "DejaVu Sans,21"
    key_font = "DejaVu Sans,19"
    marker = 0.8
    set terminal svg size width, height dynamic enhanced font font background rgb "white"
  } else {
    font = "DejaVu Sans,19"
    key_font = "DejaVu Sans,17"
    marker = 2.0
    set terminal pngcairo size width, height enhanced font font background rgb "white"
  }
  note_font = font
  do for [i = 1:rule_count] {
    set style line i lc rgb word(rule_colours, i) lw 3 dt 1 pt (word(filled_markers, i) + 0) ps marker pi 12
    set style line i + rule_count lc rgb word(rule_colours, i) lw 1.5 dt 1 pt (word(open_markers, i) + 0) ps marker pi 17
  }
  # The reference laws C·n^-p: thin and grey.
  set style line 21 lc rgb grey lw 2 dt 1

  # --- the two quadrature charts ---
  # Their notes write numbers with the decimal point, as the programs do (sprintf, unlike
  # gprintf, takes no decimal sign from the settings).
  set logscale xy
  set xrange [2:40000]
  set xtics (2, 10, 100, 1000, 10000, 32766) format "%g"
  set mytics 10
  set xlabel "Anzahl der Teilintervalle n" offset 0, 0.4
  set key default
  set key outside bottom center horizontal maxcols 2 maxrows rule_count Left reverse samplen 4 width -6 spacing 1.15 font key_font
  do for [integrand in "f g"] {
    constant = integrand eq "f" ? "π" : "e"
    # g's notes need the band under double's noise.
    bottom = (integrand eq "f" ? -17 : -20)
    set yrange [10.0**bottom:10]
    set ytics ()
    do for [k = bottom - bottom % 2:0:2] { set ytics add (power_of_ten(k) 10.0**k) }
    if (integrand eq "f") {
      set title "Quadratur von f(x) = 4·√(1−x²) auf [0;1]: Abweichung von π"
      set ylabel "Abweichung |Summe − π|"
    } else {
      set title "Quadratur von g(x) = e^x + 1 auf [0;1]: Abweichung von e"
      set ylabel "Abweichung |Summe − e|"
    }
    # One unit in the last place of a value between 2 and 4, as π and e are: 2^-38 in Real6
    # (40 significant bits), 2^-51 in double (53).
    unset label
    unset arrow
    set label 1 "1 Einheit der letzten Stelle von " . constant . ", Real6" at 2.3, 2.0**-38 * 2.3 left textcolor rgb grey font note_font front
    set label 2 "1 Einheit der letzten Stelle von " . constant . ", double" at 2.3, 2.0**-51 * 2.3 left textcolor rgb grey font note_font front
    # The laws, each as a short line beside its curves, a factor below or above them.
    if (integrand eq "f") {
      set label 3 "C·n^{−1.5}" at 1100, law("f", simpson, 1100) / 6 * 0.9 left textcolor rgb grey font note_font front
      set label 4 "C·n^{−1}" at 1100, law("f", rectangle, 1100) * 3 * 0.9 left textcolor rgb grey font note_font front
      set label 5 "Bis n = 32766 bleibt der Verfahrensfehler weit über der Rundung:\n" \
        . "der Rundungsfehler in Real6 ist höchstens das " . point_scientific(largest_ratio_f) . "-Fache davon.\n" \
        . "Real6 und double fallen zusammen. Die Ordnung ist nur 1.5 (1 für die\n" \
        . "Rechteckregel), weil f bei x = 1 senkrecht abfällt." \
        at 2.6, 1e-8 left textcolor rgb "black" font note_font front
    } else {
      set label 3 "C·n^{−4}" at 40, law("g", simpson, 40) / 10 * 0.35 left textcolor rgb grey font note_font front
      set label 4 "C·n^{−2}" at 500, law("g", maclaurin, 500) * 4 * 1.8 left textcolor rgb grey font note_font front
      set label 5 "C·n^{−1}" at 1000, law("g", rectangle, 1000) * 3 * 1.8 left textcolor rgb grey font note_font front
      # Where rounding takes over in Simpson's rule (crossover.csv), an arrow onto each curve,
      # the notes in the band under double's noise; the rules where it never does, named
      # between the rectangle rule and the others.
      if (takeover_n[2 * simpson - 1] < none) {
        set label 10 "Simpsonregel in Real6:\nRundung übernimmt ab n = " . gprintf("%g", takeover_n[2 * simpson - 1]) . ".\n" \
          . "Der Boden " . point_scientific(floor_g) . " ist der Abstand\nvon e zur nächsten Real6-Zahl:\nkein exaktes Ergebnis." \
          at 2.6, 1.5e-16 left textcolor rgb "black" font note_font front
        set arrow 10 from 60, 1e-16 to takeover_n[2 * simpson - 1] * 0.95, takeover_error[2 * simpson - 1] * 0.7 lc rgb "black" lw 1.5 front
      }
      if (takeover_n[2 * simpson] < none) {
        set label 11 "Simpsonregel in double:\nRundung übernimmt ab n = " . gprintf("%g", takeover_n[2 * simpson]) \
          at 1500, 1.5e-17 left textcolor rgb "black" font note_font front
        set arrow 11 from 1470, 2e-17 to takeover_n[2 * simpson] * 0.98, takeover_error[2 * simpson] * 0.6 lc rgb "black" lw 1.5 front
      }
      never = ""
      named = 0
      do for [i = 1:rule_count] {
        if (takeover_n[2 * i - 1] >= none && takeover_n[2 * i] >= none) {
          never = never . (named == 0 ? "" : (named % 2 == 0 ? ",\n" : ", ")) . rule_title[i]
          named = named + 1
        }
      }
      if (strlen(never) > 0) {
        set label 12 "Bis n = 32766 übernimmt die Rundung nicht:\n" . never \
          at 30000, 3 right textcolor rgb "black" font note_font front
      }
      set label 13 "Verfahrens- und Rundungsfehler getrennt: quadrature\\_v" \
        at 30000, 3e-20 right textcolor rgb grey font note_font front
      # The flat bottom, over the n that hit it.
      set arrow 13 from 150, floor_g to 12000, floor_g nohead lc rgb "black" lw 1.5 dt 1 back
    }
    set output dir . "/quadrature_" . integrand . "." . kind
    # Rule by rule, Real6 then double: in a key of two columns Real6 fills the first, double
    # the second.
    plot \
      for [j = 0:2 * rule_count - 1] quadrature skip 1 \
        using 3:((strcol(1) eq word(rules, j / 2 + 1) && strcol(2) eq integrand) ? column(7 + j % 2) : NaN) \
        with linespoints ls (j / 2 + 1 + rule_count * (j % 2)) \
        title rule_title[j / 2 + 1] . (j % 2 ? " in double" : " in Real6"), \
      2.0**-38 with lines ls 20 notitle, \
      2.0**-51 with lines ls 20 notitle, \
      (integrand eq "f" ? (x >= 4 && x <= 1000 ? law("f", simpson, x) / 6 : NaN) : (x >= 4 && x <= 50 ? law("g", simpson, x) / 10 : NaN)) with lines ls 21 notitle, \
      (integrand eq "f" ? (x >= 4 && x <= 1000 ? law("f", rectangle, x) * 3 : NaN) : (x >= 4 && x <= 500 ? law("g", maclaurin, x) * 4 : NaN)) with lines ls 21 notitle, \
      (integrand eq "g" && x >= 4 && x <= 2000 ? law("g", rectangle, x) * 3 : NaN) with lines ls 21 notitle
    unset output
  }
  unset label
  unset arrow

  # --- quadrature_v: for g each rule's error split by its causes, one panel a rule ---
  # The method error (the rule without rounding minus e) black, the rounding error of each
  # type (its sum minus the rule without rounding) in the rule's colour, thick and filled for
  # Real6, thin and open for double. Each panel's title says from which n the rounding stays the
  # larger (crossover.csv) or how close it comes, and the n that the method's law and the median
  # rounding error predict. A solid line marks each n from which rounding stays the larger, a
  # grey one its prediction, where they lie on the grid.
  set style line 30 lc rgb "black" lw 3 dt 1 pt 7 ps 0.7 * marker pi 12
  panel_font = (kind eq "svg" ? "DejaVu Sans,16" : "DejaVu Sans,14")
  set output dir . "/quadrature_v." . kind
  set multiplot layout (rule_count + 1) / 2, 2 \
    title "Quadratur von g(x) = e^x + 1: Verfahrensfehler und Rundungsfehler getrennt\n" \
    . "senkrecht: ab diesem n bleibt die Rundung größer (schwarz), vorhergesagt (grau)" font font
  set yrange [1e-24:1]
  set ytics ()
  do for [k = -24:0:4] { set ytics add (power_of_ten(k) 10.0**k) }
  set xtics (2, 10, 100, 1000, 32766) format "%g" font panel_font
  set xtics add (power_of_ten(4) 10000)
  set ytics font panel_font
  set xlabel "n" offset 0, 0.6 font panel_font
  set ylabel "Betrag des Fehlers" offset 1, 0 font panel_font
  set key default
  set key inside bottom left Left reverse samplen 3 spacing 1.05 font panel_font
  do for [i = 1:rule_count] {
    unset label
    unset arrow
    real6 = 2 * i - 1
    double = 2 * i
    if (takeover_n[real6] < none || takeover_n[double] < none) {
      takes = "Rundung übernimmt ab n = " . (takeover_n[real6] < none ? gprintf("%g", takeover_n[real6]) : "–") \
        . " (Real6), " . (takeover_n[double] < none ? gprintf("%g", takeover_n[double]) : "–") . " (double)"
    } else {
      takes = "Rundung/Verfahren ≤ " . point_ratio(largest_ratio[real6]) . " (Real6), " \
        . "≤ " . point_ratio(largest_ratio[double]) . " (double)"
    }
    set title rule_title[i] . "\n" . takes . "\nvorhergesagt: n ≈ " . point_whole(predicted_n[real6]) . " (Real6), " \
      . point_whole(predicted_n[double]) . " (double)" font panel_font
    do for [j = real6:double] {
      if (takeover_n[j] < none) {
        set arrow 40 + j from takeover_n[j], 1e-24 to takeover_n[j], 1 nohead lc rgb "black" lw 2 front
        line_name = (j == real6 ? "Real6" : "double")
        set label 40 + j line_name at takeover_n[j] * 1.1, (j == real6 ? 0.05 : 0.002) left textcolor rgb "black" font panel_font front
      }
      if (predicted_n[j] >= 2 && predicted_n[j] <= 32766) {
        set arrow 50 + j from predicted_n[j], 1e-24 to predicted_n[j], 1 nohead lc rgb grey lw 1.5 back
      }
    }
    plot \
      quadrature skip 1 using 3:((strcol(1) eq word(rules, i) && strcol(2) eq "g") ? abs($9) : NaN) \
        with linespoints ls 30 title "Verfahrensfehler", \
      quadrature skip 1 using 3:((strcol(1) eq word(rules, i) && strcol(2) eq "g") ? abs($10) : NaN) \
        with linespoints ls i title "Rundungsfehler in Real6", \
      quadrature skip 1 using 3:((strcol(1) eq word(rules, i) && strcol(2) eq "g") ? abs($11) : NaN) \
        with linespoints ls (i + rule_count) title "Rundungsfehler in double"
  }
  unset multiplot
  unset output
  unset label
  unset arrow
  set xtics font ""
  set ytics font ""
  set xlabel font ""
  set ylabel font ""
  set title font ""

  # --- the series chart ---
  unset logscale x
  set logscale y
  set xrange [-50:80]
  set yrange [1e-20:1e34]
  set xtics ()
  do for [v = -50:80:10] { set xtics add (signed(v) v) }
  set mxtics 2
  set ytics ()
  do for [k = -20:30:5] { set ytics add (power_of_ten(k) 10.0**k) }
  set mytics 5
  set xlabel "x" offset 0, 0.4
  set ylabel "relativer Fehler gegen das exakte e^x in %"
  set title "Taylorreihe von e^x: die wahren Fehler, der Abbruchfehler und die Auslöschung"
  set key default
  set key outside bottom center horizontal maxrows 5 Left reverse samplen 4 width -6 spacing 1.1 font key_font
  # The methods: stable blue, unstable vermillion; the cut-off a broad grey band under them.
  set style line 11 lc rgb "#0072B2" lw 2.5 dt 1 pt 7 ps 0.9 * marker pi 10
  set style line 12 lc rgb "#0072B2" lw 1.5 dt 1 pt 6 ps 0.9 * marker pi -10
  set style line 13 lc rgb "#D55E00" lw 2.5 dt 1 pt 5 ps 0.9 * marker pi 10
  set style line 14 lc rgb "#D55E00" lw 1.5 dt 1 pt 4 ps 0.9 * marker pi -10
  set style line 15 lc rgb "#a8a8a8" lw 10 dt 1
  # The stable method's cut-off error: pale blue bands, broad with Real6's term count, narrow
  # with double's.
  set style line 16 lc rgb "#9ecae1" lw 7 dt 1
  set style line 17 lc rgb "#9ecae1" lw 3 dt 1
  # Each type's unit roundoff: black, Real6's thick and double's thin.
  set style line 18 lc rgb "black" lw 2.5 dt 1
  set style line 19 lc rgb "black" lw 1 dt 1
  set label 3 "100 %: keine gültige Ziffer mehr" at 78, 100 * 8 right textcolor rgb grey font note_font front
  set label 4 "Auslöschung übernimmt:\nReal6 ab x = " . signed(cancels_real6) at cancels_real6 + 3, cancels_real6_error * 1e6 left textcolor rgb "black" font note_font front
  set arrow 4 from cancels_real6 + 2.5, cancels_real6_error * 3e5 to cancels_real6 + 0.3, cancels_real6_error * 2 lc rgb "black" lw 1.5 front
  set label 5 "Auslöschung übernimmt:\ndouble ab x = " . signed(cancels_double) at -48, 1e-2 left textcolor rgb "black" font note_font front
  set arrow 5 from -37, 3e-1 to cancels_double - 0.2, cancels_double_error / 2 lc rgb "black" lw 1.5 front
  set label 6 "Abbruchfehler der direkten Summe\nfällt weiter bis " . scientific(cutoff_at_80) . " % bei x = 80" at 78, 1e-16 right textcolor rgb grey font note_font front
  set label 7 "Die direkte Summe ist genauer als die stabile:\n" \
    . "in Real6 ab x = " . signed(direct_better_from[1]) . " (bei " . gprintf("%g", direct_better_count[1]) . " von " . gprintf("%g", direct_better_of[1]) . " x bis 80),\n" \
    . "in double ab x = " . signed(direct_better_from[2]) . " (bei " . gprintf("%g", direct_better_count[2]) . " von " . gprintf("%g", direct_better_of[2]) . ").\n" \
    . "Jedes Quadrieren verdoppelt den Fehler: bei x = 80\n" \
    . "stabil " . gprintf("%.0f", stable_units_at_80) . " u, direkt " . gprintf("%.0f", direct_units_at_80) . " u (Real6)" \
    at 78, 1e30 right textcolor rgb "black" font note_font front
  set output dir . "/series." . kind
  plot \
    series skip 1 using (strcol(1) eq "unstable" ? $2 : NaN):12 with lines ls 15 title "Abbruchfehler der direkten Summe (exakt)", \
    series skip 1 using (strcol(1) eq "stable" && stable_cutoff_apart ? $2 : NaN):12 with lines ls 16 \
      title (stable_cutoff_apart ? "Abbruchfehler stabil, Gliederzahl von Real6" : ""), \
    series skip 1 using (strcol(1) eq "stable" && stable_cutoff_apart ? $2 : NaN):13 with lines ls 17 \
      title (stable_cutoff_apart ? "Abbruchfehler stabil, Gliederzahl von double" : ""), \
    series skip 1 using (strcol(1) eq "stable" ? $2 : NaN):10 with linespoints ls 11 title "stabil (halbieren und quadrieren) in Real6", \
    series skip 1 using (strcol(1) eq "stable" ? $2 : NaN):11 with linespoints ls 12 title "stabil (halbieren und quadrieren) in double", \
    series skip 1 using (strcol(1) eq "unstable" ? $2 : NaN):10 with linespoints ls 13 title "unstabil (direkte Summe) in Real6", \
    series skip 1 using (strcol(1) eq "unstable" ? $2 : NaN):11 with linespoints ls 14 title "unstabil (direkte Summe) in double", \
    100 with lines ls 20 notitle, \
    unit_real6 with lines ls 18 title "Rundungseinheit u, Real6: 2⁻⁴⁰ ≈ " . scientific(unit_real6) . " %", \
    unit_double with lines ls 19 title "Rundungseinheit u, double: 2⁻⁵³ ≈ " . scientific(unit_double) . " %"
  unset output
  unset label
  unset arrow

  # --- the cancellation chart ---
  unset logscale y
  set yrange [0:45]
  set ytics ()
  do for [v = 0:45:5] { set ytics add (signed(v) v) }
  set mytics 5
  set ylabel "verlorene Dezimalziffern log_{10}(max_k |t_k| / e^x)"
  set xlabel "x" offset 0, 0.4
  set title "Auslöschung in der direkten Summe: verlorene Ziffern gegen x"
  set key default
  set key inside top right box opaque samplen 4 spacing 1.15 width 1 Left reverse font key_font
  set style line 31 lc rgb "black" lw 3 dt 1 pt 7 ps 0.7 * marker pi 4
  set style line 32 lc rgb "#D55E00" lw 2 dt 1
  set style line 33 lc rgb "#0072B2" lw 2 dt 1
  set style line 34 lc rgb "black" lw 2.5 pt 6 ps 3 * marker
  set label 1 "Real6: " . gprintf("%.2f", digits_real6) . " Ziffern (40 Bit)" at 78, digits_real6 - 1.6 right textcolor rgb "#D55E00" font note_font front
  set label 2 "double: " . gprintf("%.2f", digits_double) . " Ziffern (53 Bit)" at 78, digits_double + 1.6 right textcolor rgb "#0072B2" font note_font front
  set label 3 "Real6: keine gültige Ziffer mehr ab x ≈ " . signed_tenths(crossing[1]) at crossing[1] + 3, digits_real6 + 1.8 left textcolor rgb "black" font note_font front
  set arrow 3 from crossing[1] + 2.8, digits_real6 + 1.5 to crossing[1] + 1, digits_real6 + 0.3 lc rgb "black" lw 1.5 front
  set label 4 "double: keine gültige Ziffer mehr ab x ≈ " . signed_tenths(crossing[2]) at crossing[2] + 3, digits_double + 5 left textcolor rgb "black" font note_font front
  set arrow 4 from crossing[2] + 2.8, digits_double + 4.6 to crossing[2] + 1, digits_double + 0.7 lc rgb "black" lw 1.5 front
  set label 5 "x ≥ 0: alle Glieder positiv, nichts geht verloren" at 78, 2.2 right textcolor rgb grey font note_font front
  set label 6 "Gemessen an der Reihe übernimmt die Auslöschung\n" \
    . "in Real6 ab x = " . signed(cancels_real6) . ", in double erst ab x = " . signed(cancels_double) . ";\n" \
    . "bei größerem x ist der Abbruchfehler größer." \
    at 8, 8 left textcolor rgb "black" font note_font front
  set output dir . "/cancellation." . kind
  plot \
    cancellation skip 1 using 1:4 with linespoints ls 31 title "verlorene Ziffern (exakt gerechnet)", \
    digits_real6 with lines ls 32 notitle, \
    digits_double with lines ls 33 notitle, \
    "+" using (crossing[1]):(digits_real6) every ::0::0 with points ls 34 notitle, \
    "+" using (crossing[2]):(digits_double) every ::0::0 with points ls 34 notitle
  unset output
  unset label

  # --- the terms of the direct sum at x = -20 ---
  set logscale y
  set xrange [0:last_k + 1]
  set yrange [1e-10:1e9]
  set xtics ()
  do for [v = 0:70:10] { set xtics add (signed(v) v) }
  set mxtics 2
  set ytics ()
  do for [k = -10:9:2] { set ytics add (power_of_ten(k) 10.0**k) }
  set mytics 2
  set xlabel "k (das k-te Glied t_k = x^k / k!)" offset 0, 0.4
  set ylabel "Betrag"
  set title "Direkte Summe bei x = −20: Glieder, Teilsummen und was von e⁻²⁰ übrig bleibt"
  set key default
  set key inside top right box opaque samplen 4 spacing 1.15 width 1 Left reverse font key_font
  set style line 41 lc rgb "black" lw 3 dt 1 pt 7 ps 0.8 * marker pi 5
  set style line 42 lc rgb "#D55E00" lw 2.5 dt 1 pt 5 ps 0.9 * marker pi 5
  set style line 43 lc rgb "#0072B2" lw 1.5 dt 1 pt 4 ps 0.9 * marker pi 7
  # The partial sums without rounding: green, thick, with filled diamonds between the others'.
  set style line 44 lc rgb "#009E73" lw 3 dt 1 pt 13 ps 0.9 * marker pi 6
  set label 1 "e⁻²⁰ = " . scientific(exp_minus_20) . ": der gesuchte Wert" at 1, exp_minus_20 / 2.6 left textcolor rgb "black" font note_font front
  set label 2 "1 Einheit der letzten Stelle der größten Teilsumme (" . scientific(largest_sum) . "), Real6" at 1, sum_unit_real6 * 2.1 left textcolor rgb "#D55E00" font note_font front
  set label 3 "1 Einheit der letzten Stelle der größten Teilsumme, double" at 1, sum_unit_double * 2.1 left textcolor rgb "#0072B2" font note_font front
  set label 4 "Ergebnis S_{" . gprintf("%g", last_k) . "} ohne Rundung: " . signed_scientific(last_sum_exact) . ", schon der Abbruch verfehlt e⁻²⁰.\n" \
    . "double " . signed_scientific(last_sum_double) . ": Abbruchfehler " . signed_scientific(cutoff_at_minus_20) . ", Rundung nur " . signed_scientific(rounding_double_at_minus_20) . ".\n" \
    . "Real6 " . signed_scientific(last_sum_real6) . ": Rundung " . signed_scientific(rounding_real6_at_minus_20) . ", die Auslöschung." \
    at 2, 1e-6 left textcolor rgb "black" font note_font front
  set output dir . "/series_terms." . kind
  plot \
    terms skip 1 using (strcol(1) eq "-20" ? $2 : NaN):(abs($3)) with linespoints ls 41 title "|t_k|, exakt", \
    terms skip 1 using (strcol(1) eq "-20" ? $2 : NaN):(abs($8)) with linespoints ls 44 title "|S_k| ohne Rundung (exakt)", \
    terms skip 1 using (strcol(1) eq "-20" ? $2 : NaN):(real6_magnitude(strcol(5))) with linespoints ls 42 title "|S_k| (Teilsumme) in Real6", \
    terms skip 1 using (strcol(1) eq "-20" ? $2 : NaN):(abs($7)) with linespoints ls 43 title "|S_k| (Teilsumme) in double", \
    exp_minus_20 with lines lc rgb "black" lw 2 dt 1 notitle, \
    sum_unit_real6 with lines ls 32 notitle, \
    sum_unit_double with lines ls 33 notitle
  unset output
  unset label
}
