# Draws the three charts from the CSV files of numdemo_charts, each as SVG and as PNG:
#
#   gnuplot -c charts/draw_charts.gnuplot DIR
#
# DIR holds quadrature.csv and series.csv and receives quadrature_f, quadrature_g and series
# (.svg, .png). DIR must be an absolute path: gnuplot reads a file name that begins with "<" as a
# command to run, and an absolute path never does.
#
# Real6 is drawn with solid lines and filled markers, double with dashed lines and open markers,
# so that the two stay apart in black-and-white print; each rule or method has its own marker
# shape besides its colour.

if (ARGC != 1 || ARG1[1:1] ne "/") {
  print "draw_charts.gnuplot: give the folder of the CSV files as an absolute path"
  exit status 2
}
dir = ARG1
quadrature = dir . "/quadrature.csv"
series = dir . "/series.csv"

set encoding utf8
set datafile separator ","
set datafile missing NaN

width = 1440
height = 900

# Okabe-Ito colours, distinct for colour-blind readers too.
rules = "trapezoid simpson maclaurin rectangle"
rule_titles = "Trapez Simpson MacLaurin Rechteck"
rule_colours = "#0072B2 #D55E00 #009E73 #CC79A7"
# Filled markers for Real6, the open ones of the same shape for double; at other intervals, so
# that both stay visible where the two curves coincide.
filled_markers = "7 5 9 13"
open_markers = "6 4 8 12"

# Reference lines.
set style line 20 lc rgb "#555555" lw 1.5 dt 3

set grid xtics ytics mxtics mytics lc rgb "#d0d0d0" lw 1 dt 1
set border lw 1.5
set format y "10^{%T}"

# One unit in the last place of a value between 2 and 4 (pi and e): 2^-38 in Real6 (40
# significant bits), 2^-51 in double (53).
real6_unit = 2.0**-38
double_unit = 2.0**-51

do for [kind in "svg png"] {
  # The two terminals measure text and markers differently: the sizes that look alike.
  if (kind eq "svg") {
    font = "DejaVu Sans,21"
    key_font = "DejaVu Sans,19"
    note_font = "DejaVu Sans,17"
    marker = 0.8
    set terminal svg size width, height dynamic enhanced font font background rgb "white"
  } else {
    font = "DejaVu Sans,18"
    key_font = "DejaVu Sans,16"
    note_font = "DejaVu Sans,14"
    marker = 1.6
    set terminal pngcairo size width, height enhanced font font background rgb "white"
  }
  do for [i = 1:4] {
    set style line i lc rgb word(rule_colours, i) lw 3 dt 1 pt (word(filled_markers, i) + 0) ps marker pi 12
    set style line i + 4 lc rgb word(rule_colours, i) lw 2.5 dt (14, 8) pt (word(open_markers, i) + 0) ps marker pi 17
  }
  # The methods of the series: stable blue, unstable vermillion.
  set style line 11 lc rgb "#0072B2" lw 3 dt 1 pt 7 ps 0.9 * marker pi 16
  set style line 12 lc rgb "#0072B2" lw 2.5 dt (14, 8) pt 6 ps 0.9 * marker pi 21
  set style line 13 lc rgb "#D55E00" lw 3 dt 1 pt 5 ps 0.9 * marker pi 16
  set style line 14 lc rgb "#D55E00" lw 2.5 dt (14, 8) pt 4 ps 0.9 * marker pi 21

  # --- the two quadrature charts ---
  set logscale xy
  set xrange [2:40000]
  set yrange [1e-17:10]
  set format x "10^{%T}"
  set xtics (2, 10, 100, 1000, 10000, 32766) format "%g"
  set ytics 1e-16, 100, 10
  set mytics 10
  set xlabel "Anzahl der Teilintervalle n" offset 0, 0.4
  set key default
  set key outside bottom center vertical maxrows 2 reverse Left samplen 3 width 2 font key_font
  set label 1 "1 Einheit der letzten Stelle (Real6)" at 2.5, real6_unit * 2.2 left textcolor rgb "#555555" font note_font
  set label 2 "1 Einheit der letzten Stelle (double)" at 2.5, double_unit * 2.2 left textcolor rgb "#555555" font note_font
  do for [integrand in "f g"] {
    if (integrand eq "f") {
      set title "Quadratur von f(x) = 4·√(1−x²) auf [0;1]: Fehler gegen π"
      set ylabel "Fehler |Summe − π|"
    } else {
      set title "Quadratur von g(x) = e^x + 1 auf [0;1]: Fehler gegen e"
      set ylabel "Fehler |Summe − e|"
    }
    set output dir . "/quadrature_" . integrand . "." . kind
    # Rule by rule, Real6 then double: in a key of two rows Real6 fills the first row, double
    # the second.
    plot \
      for [j = 0:7] quadrature skip 1 \
        using 3:((strcol(1) eq word(rules, j / 2 + 1) && strcol(2) eq integrand) ? column(7 + j % 2) : NaN) \
        with linespoints ls (j / 2 + 1 + 4 * (j % 2)) \
        title word(rule_titles, j / 2 + 1) . (j % 2 ? " (double)" : " (Real6)"), \
      real6_unit with lines ls 20 notitle, \
      double_unit with lines ls 20 notitle
    unset output
  }
  unset label 1
  unset label 2

  # --- the series chart ---
  unset logscale x
  set logscale y
  set xrange [-50:80]
  set yrange [1e-16:1e34]
  set xtics -50, 10, 80 format "%g"
  set mxtics 2
  set ytics 1e-15, 1e5, 1e34
  set mytics 5
  set xlabel "x"
  set ylabel "relativer Fehler in %"
  set title "Taylorreihe von e^x: relativer Fehler gegen die Exponentialfunktion des Zahltyps"
  set key default
  set key inside top right box opaque samplen 3 spacing 1.1 maxrows 4 width -2 font key_font
  set label 3 "100 %: keine gültige Ziffer mehr" at 78, 100 * 8 right textcolor rgb "#555555" font note_font
  set label 4 "Fehler 0 ist auf der logarithmischen Achse nicht dargestellt." at graph 0.985, graph 0.74 right textcolor rgb "#555555" font note_font
  set output dir . "/series." . kind
  plot \
    series skip 1 using (strcol(1) eq "stable" ? $2 : NaN):6 with linespoints ls 11 title "stabil (Real6)", \
    series skip 1 using (strcol(1) eq "stable" ? $2 : NaN):8 with linespoints ls 12 title "stabil (double)", \
    series skip 1 using (strcol(1) eq "unstable" ? $2 : NaN):6 with linespoints ls 13 title "unstabil (Real6)", \
    series skip 1 using (strcol(1) eq "unstable" ? $2 : NaN):8 with linespoints ls 14 title "unstabil (double)", \
    100 with lines ls 20 notitle
  unset output
  unset label 3
  unset label 4
}
