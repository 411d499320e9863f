"""The one palette of Nighttrail's art: an old city street map seen by lamplight at night.

Every drawing tool imports its colours from here so the board, the pieces and the
controls share one look. Colours are (r, g, b) in 0..1, as cairo takes them.
"""


def hex_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


NIGHT = hex_colour("#141b29")        # the sky / deepest background
BLOCK = hex_colour("#253049")        # city blocks between streets
BLOCK_EDGE = hex_colour("#34405c")   # block outlines
STREET = hex_colour("#c9b58a")       # streets, lamplit cobbles
STREET_EDGE = hex_colour("#6b5b3e")  # street kerbs
ALLEY = hex_colour("#9c8a62")        # the narrow passages
PAPER = hex_colour("#efe3c4")        # location discs, sheets, labels
INK = hex_colour("#1a1612")          # numbers and line work
BRASS = hex_colour("#b08d57")        # rings, frames, trims
BRASS_DARK = hex_colour("#6e5530")
LAMP = hex_colour("#ffd98a")         # lamp glow, highlights
CRIME = hex_colour("#a3162a")        # crime scenes, Jack
CLUE = hex_colour("#e0a526")         # clues found
VALID = hex_colour("#4caf50")        # accepted tap flash
INVALID = hex_colour("#d33c3c")      # refused tap flash
# The five detectives: colour and a shape each, so they differ by more than colour.
DETECTIVES = [
    hex_colour("#3b7dd8"),  # 1 blue, round hat
    hex_colour("#3fa34d"),  # 2 green, square badge
    hex_colour("#d8c13b"),  # 3 yellow, triangle
    hex_colour("#8f4fd8"),  # 4 purple, diamond
    hex_colour("#e07b2e"),  # 5 orange, star
]
DETECTIVE_SHAPES = ["circle", "square", "triangle", "diamond", "star"]

FONT_FAMILY = "Dancing Script"   # Debian's fonts-dancingscript (OFL), as the app uses
