// The pages' own way of writing numbers, without a browser.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { countText, decimalText, powerOfTen, scientificText, signedScientificText } from '../src/number-text.js';

test('numbers are written with the decimal point, the minus sign and superscript powers', () => {
  const cases = [
    [scientificText(2.0611536e-9), '2.06·10⁻⁹'],
    [scientificText(-4.2e-5), '−4.20·10⁻⁵'],
    [scientificText(Math.PI), '3.14'],
    [scientificText(9.996e-6), '1.00·10⁻⁵'],
    [scientificText(1.0225e-7, 5), '1.0225·10⁻⁷'],
    [scientificText(8.03e31, 2), '8.0·10³¹'],
    [scientificText(0), '0'],
    [scientificText(-50.604), '−50.6'],
    [scientificText(488.79, 3), '489'],
    [scientificText(99.96, 3), '100'],
    [signedScientificText(1.73), '+1.73'],
    [signedScientificText(-1.042e4), '−1.04·10⁴'],
    [scientificText(-Infinity), '−∞'],
    [decimalText(-0.344, 2), '−0.34'],
    [decimalText(12.04, 1), '12.0'],
    [powerOfTen(-12), '10⁻¹²'],
    [powerOfTen(0), '1'],
    [powerOfTen(1), '10'],
    [countText(1, 'Glied', 'Glieder'), '1 Glied'],
    [countText(24, 'Glied', 'Glieder'), '24 Glieder'],
  ];
  for (const [shown, expected] of cases) assert.equal(shown, expected);
});
