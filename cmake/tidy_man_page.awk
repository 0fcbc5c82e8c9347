# Tidies the roff that scdoc writes, so that groff and mandoc read the page the same way and
# neither finds fault with it (man --warnings, mandoc -T lint):
#
# - The page declares its encoding (UTF-8) in the first line, for man-db's preconv, which
#   otherwise guesses from the page's folder (ISO-8859-1 for de/).
# - Hyphenation is off. scdoc writes .nh before .TH, and groff's man macros turn hyphenation
#   back on in .TH, with English patterns: "Vorze-ichen". The .nh goes right after .TH.
# - The title in .TH is upper case, as man pages write it.
# - No empty paragraphs: scdoc writes .P after every heading and before the end of every
#   indented block (.RE). A .P is held back until text follows; a heading drops it, .RS and .RE
#   pass it on.
# - No text line over 80 bytes as mandoc counts them: a filled line is broken at blanks (the
#   line filling joins the pieces again); a piece that would start with a control character
#   gets \& in front. Lines of literal blocks (.nf to .fi) are left as they are.
#
#   LC_ALL=C awk -f tidy_man_page.awk page.1 > tidied.1

function flush_paragraph() {
  if (paragraph) {
    print ".P"
    paragraph = 0
  }
}

# The length of a text line as mandoc measures it: each character beyond ASCII counts as its
# escape \[uXXXX], 8 bytes. Run in the C locale, so that awk sees bytes.
function width(text,    copy, continuation, lead) {
  copy = text
  continuation = gsub(/[\200-\277]/, "", copy)
  lead = gsub(/[\300-\377]/, "", copy)
  return length(text) - continuation + 7 * lead
}

function print_text(line,    at, cut, used, byte) {
  if (literal) {
    print line
    return
  }
  while (width(line) > 80) {
    # The last blank before the width passes 80: the piece before it fits.
    cut = 0
    used = 0
    for (at = 1; at <= length(line); ++at) {
      byte = substr(line, at, 1)
      if (byte ~ /[\300-\377]/) used += 8
      else if (byte !~ /[\200-\277]/) used += 1
      if (used > 80) break
      if (byte == " ") cut = at
    }
    if (cut <= 1) break  # one word longer than a line: left whole
    print substr(line, 1, cut - 1)
    line = substr(line, cut + 1)
    if (line ~ /^[.']/) line = "\\&" line
  }
  if (line != "") print line
}

NR == 1 { print ".\\\" -*- coding: UTF-8 -*-" }

# scdoc's own .nh, before .TH, holds only until .TH.
/^\.nh$/ { next }

/^\.TH / {
  if (match($0, /^\.TH "[^"]*"/)) {
    $0 = toupper(substr($0, 1, RLENGTH)) substr($0, RLENGTH + 1)
  }
  print
  print ".nh"
  next
}

/^\.(SH|SS)( |$)/ {
  paragraph = 0
  print
  section_start = 1
  next
}

/^\.(P|PP|LP)$/ {
  if (!section_start) paragraph = 1
  next
}

/^\.(RS|RE)( |$)/ {
  print
  next
}

/^\.nf$/ {
  flush_paragraph()
  section_start = 0
  literal = 1
  print
  next
}

/^\.fi$/ {
  literal = 0
  print
  next
}

/^\.\\"/ {
  print
  next
}

{
  flush_paragraph()
  section_start = 0
  print_text($0)
}
