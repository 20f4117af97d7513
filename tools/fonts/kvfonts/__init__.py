"""The generator of the two 8-bit display fonts ("Vedika One" and
"URW Palladio IT") from free Unicode fonts."""
