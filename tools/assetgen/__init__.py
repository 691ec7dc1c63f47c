"""The asset tool's parts: shapes drawn as signed distance fields (raster), the PNG and WAV
writers (encoders), a small synthesiser (synth), the sprites and sounds themselves (sprites,
sounds), and the lists of what the game holds (catalogue)."""
