#!/usr/bin/python3
"""Draws the web app's home-screen icons (web/icons/) from the app's icon."""
import pathlib

from PIL import Image

root = pathlib.Path(__file__).resolve().parents[2]
icon = Image.open(root / "images" / "appIcon.png").convert("RGBA")
for size in (192, 512):
    icon.resize((size, size), Image.LANCZOS).save(root / "web" / "icons" / f"icon-{size}.png", optimize=True)
