// Messages of the print layer: MSG(ID, speech, braille, screen, bell, voice).
