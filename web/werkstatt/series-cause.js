// The cause of a series result's error in a format, as the pages name it: the larger of its two
// parts, and for the direct sum a rounding beyond what its additions alone could make is the
// cancellation's. `error` is one format's entry of the module's `errors`.
export const causeWords = (error) => (error.cause === 'cutoff' ? 'Abbruch der Reihe' : error.cancellation ? 'Auslöschung' : 'Rundung');
