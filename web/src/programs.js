// The five demonstrators: the name that is their address (#name) and their title.
export const programs = {
  exp_series: 'e^x über die Taylorreihe',
  trapezoid_sums: 'Trapez-Summen',
  simpson_sums: 'Simpson-Summen',
  maclaurin_sums: 'MacLaurin-Summen',
  rectangle_sums: 'Rechteck-Summen',
};
