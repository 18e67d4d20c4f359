// Messages of the screen layer: MSG(ID, speech, braille, screen, bell, voice).
