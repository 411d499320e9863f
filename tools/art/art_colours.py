"""Colours used only by the pieces, controls and menu art, on top of the shared palette."""

from palette import hex_colour

LEATHER = hex_colour("#2b1e16")       # the HUD strip's leather
LEATHER_LIGHT = hex_colour("#4a3526")
STITCH = hex_colour("#c7a56a")        # thread along the leather edges
CLOAK = hex_colour("#1d1a24")         # Jack's cloak, near black
CLOAK_EDGE = hex_colour("#3a3344")
BLOOD = hex_colour("#7a0c1c")         # dried crimson, Jack's trail
FACE = hex_colour("#e8d3b0")          # faces in lamplight
SKY_TOP = hex_colour("#0b0f1a")
SKY_LOW = hex_colour("#24304a")
FOG = hex_colour("#b9c3d6")
MOON = hex_colour("#f3ead2")
WINDOW = hex_colour("#ffcf6e")
PAPER_SHADE = hex_colour("#d9c89f")   # the darker rim of old paper
RULE = hex_colour("#5b4a33")          # the printed rules of the sheet
WOOD = hex_colour("#5a3a22")
