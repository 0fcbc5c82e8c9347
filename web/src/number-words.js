// How many of something there are, as a German text writes it: the numbers up to twelve as
// words, larger ones as digits. For the texts that count the programs or the rules, which the
// build makes from the lists themselves.
const words = ['null', 'ein', 'zwei', 'drei', 'vier', 'fünf', 'sechs', 'sieben', 'acht', 'neun', 'zehn', 'elf', 'zwölf'];

export function germanCount(count) {
  return words[count] ?? String(count);
}

// The same at the start of a sentence.
export function germanCountCapitalised(count) {
  const word = germanCount(count);
  return word[0].toUpperCase() + word.slice(1);
}
