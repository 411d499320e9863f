"""The parts of the board that are laid out by hand: the districts around the
locations whose rows are fixed (1, 8, 43, 56, 125, 195), the first five crossings
and the two ProxyPoint passages. Everything else is filled in by the generator.

A district face is a cycle of location numbers. A "junction" face is a street
junction area: its crossings are linked to one another and touch every location on
its rim, so those locations are connected. A "block" face is a city block: the
locations on its rim are alley neighbours of one another.
"""

BOARD_W, BOARD_H = 2095, 1400
X_MIN, X_MAX, Y_MIN, Y_MAX = 150, 1970, 54, 1286

# Location number -> position.
LOCATIONS = {
    # north-west: the streets around 1 and 8
    1: (381, 69), 2: (540, 54), 8: (690, 54), 10: (800, 64),
    6: (285, 215), 7: (395, 180), 9: (660, 160), 24: (175, 135),
    26: (495, 190), 28: (640, 250), 29: (730, 300), 30: (790, 205),
    # the west side around 43, and the second passage
    25: (300, 310), 43: (224, 407), 44: (355, 445), 59: (205, 535),
    45: (430, 385), 47: (520, 505),
    # the two big blocks north and south of 56
    56: (930, 500), 55: (830, 470), 57: (1040, 530), 37: (845, 350),
    19: (880, 230), 20: (985, 205), 40: (1040, 310), 39: (1030, 430),
    69: (770, 560), 70: (790, 655), 71: (870, 670), 72: (965, 665), 73: (1045, 625),
    # the junctions round 125
    125: (1153, 812), 124: (1050, 815), 123: (955, 815), 122: (960, 905),
    100: (1030, 740), 101: (1120, 715), 102: (1220, 725), 126: (1255, 820),
    127: (1350, 830), 143: (1320, 925), 142: (1230, 905), 141: (1150, 915),
    140: (1065, 905), 155: (1090, 1010), 156: (1195, 1010), 170: (1150, 1110),
    # the south edge round 195
    195: (1465, 1275), 194: (1370, 1265), 193: (1570, 1270), 185: (1300, 1170),
    186: (1390, 1150), 187: (1480, 1165), 172: (1500, 1060), 159: (1590, 975),
    173: (1610, 1080),
}

# (cycle of location numbers, kind). The cycles run round the face in either sense.
FACES = [
    ([1, 24, 6, 7], "junction"),
    ([1, 7, 26], "block"),
    ([1, 26, 28, 9, 8, 2], "junction"),
    ([8, 10, 30, 29, 28, 9], "block"),
    ([24, 43, 59, 44, 25], "junction"),
    ([56, 39, 40, 20, 19, 37, 55], "block"),
    ([56, 57, 73, 72, 71, 70, 69], "block"),
    ([56, 55, 69], "junction"),
    ([56, 39, 57], "junction"),
    ([125, 124, 100, 101], "junction"),
    ([125, 101, 102], "junction"),
    ([125, 102, 126], "junction"),
    ([125, 126, 127, 143, 142], "junction"),
    ([125, 142, 141], "junction"),
    ([125, 141, 156, 170, 155, 140], "junction"),
    ([125, 140, 122, 123, 124], "junction"),
    ([195, 194, 185, 186, 187], "junction"),
    ([195, 187, 172, 159, 173, 193], "junction"),
]

# Crossings of a junction face laid out by hand: (position, locations it touches),
# in path order; consecutive crossings are linked both ways. `first_ids` gives
# the DetectiveSpot ids the first crossings of the board carry.
JUNCTION_CROSSINGS = {
    (1, 24, 6, 7): [((253, 130), [24]), ((310, 140), [6]), ((356, 117), [7, 1])],
    (1, 26, 28, 9, 8, 2): [((429, 75), [1, 26]), ((565, 160), [28, 9]), ((615, 95), [8, 2])],
    (24, 43, 59, 44, 25): [((245, 290), [25, 24]), ((280, 445), [43, 59, 44])],
}
FIRST_IDS = [((253, 130), 1), ((310, 140), 2), ((356, 117), 3), ((429, 75), 4), ((565, 160), 5)]

# The two passages that join two locations without a crossing.
PROXY_POINTS = [(1, (564, 240), [26, 28]), (2, (473, 448), [47, 45])]

# Points just outside the town: the triangle holding one is not part of the map.
OUTSIDE = [(190, 400), (1465, 1284), (280, 62)]

# Alley lists whose order is fixed (the set comes from the blocks).
ALLEY_ORDER = {
    1: [7, 26],
    8: [28, 9, 10, 30, 29],
    43: [],
    56: [39, 19, 20, 40, 73, 57, 37, 55, 69, 70, 71, 72],
    195: [187],
}

# Rows that the finished board must reproduce exactly.
FIXED_CONNECTED = {
    1: [2, 6, 7, 8, 9, 24, 26, 28],
    43: [24, 25, 44, 59],
    125: [100, 101, 102, 122, 123, 124, 126, 127, 140, 141, 142, 143, 155, 156, 170],
    195: [159, 172, 173, 185, 186, 187, 193, 194],
}
FIXED_CROSSINGS = {
    1: ((253, 130), [24], [2]),
    2: ((310, 140), [6], [1, 3]),
    3: ((356, 117), [7, 1], [2]),
    4: ((429, 75), [1, 26], [5]),
}
