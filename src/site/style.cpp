/*
 * Holds the stylesheet as one string literal and returns a pointer to it, so the text lasts as
 * long as the program and the caller must not free it. Class names such as "table", "n", "skip"
 * and "contest" must match those that page.cpp writes.
 */
#include "site/style.h"

namespace zmk {

const char* SiteStylesheet() {
  // The raw string keeps quotes and line breaks as typed, and its CSS comment is part of the
  // bytes. The skip link is moved off the screen instead of hidden, since an element that is not
  // displayed could not take the focus that brings it back. The print rules for body and .table
  // stand after the general ones because, at equal specificity, the later rule wins.
  return R"(/* The results site's one stylesheet. */
html {
  font-family: "DejaVu Sans", "Liberation Sans", Arial, Helvetica, sans-serif;
  line-height: 1.4;
  color: #1a1a1a;
  background: #ffffff;
}
body {
  margin: 0 auto;
  padding: 0 1rem 2rem;
  max-width: 72rem;
}
a {
  color: #0645ad;
}
a:visited {
  color: #4b2a85;
}
.skip {
  position: absolute;
  left: -100rem;
}
.skip:focus {
  position: static;
}
header {
  border-bottom: 1px solid #767676;
  margin-bottom: 1rem;
}
header .contest {
  font-weight: bold;
  margin: 0.5rem 0 0;
}
nav ul {
  list-style: none;
  margin: 0.25rem 0 0.5rem;
  padding: 0;
}
nav li {
  display: inline-block;
  margin-right: 1rem;
}
h1 {
  font-size: 1.6rem;
  overflow-wrap: anywhere;
}
h2 {
  font-size: 1.25rem;
  margin-top: 2rem;
}
p, li, dd {
  overflow-wrap: anywhere;
}
.table {
  overflow-x: auto;
  margin: 1rem 0;
}
.table:focus {
  outline: 2px solid #0645ad;
}
table {
  border-collapse: collapse;
}
caption {
  text-align: left;
  font-weight: bold;
  padding: 0.25rem 0;
}
th, td {
  border: 1px solid #b0b0b0;
  padding: 0.2rem 0.5rem;
  text-align: left;
  vertical-align: top;
}
thead th {
  background: #eeeeee;
}
.n {
  text-align: right;
  font-variant-numeric: tabular-nums;
}
pre, code, .raw {
  font-family: "DejaVu Sans Mono", "Liberation Mono", Consolas, monospace;
}
pre {
  overflow-x: auto;
  white-space: pre;
}
.lost {
  background: #fdeaea;
}
.decided {
  background: #eaf1fd;
}
figure {
  margin: 1rem 0;
}
figure svg {
  max-width: 100%;
  height: auto;
}
footer {
  border-top: 1px solid #767676;
  margin-top: 2rem;
  font-size: 0.9rem;
}
@media print {
  nav, .skip {
    display: none;
  }
  body {
    max-width: none;
  }
  .table, pre {
    overflow: visible;
  }
  a {
    color: inherit;
  }
  thead th, .lost, .decided {
    background: none;
  }
}
)";
}

}  // namespace zmk
