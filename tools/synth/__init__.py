"""Small helpers shared by the content generators: a music and effect
synthesizer (numpy), audio file output, and the list of required resources."""
