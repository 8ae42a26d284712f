package com.corvane.agerating;

import com.corvane.agerating.standin.AgeSignalScript;
import com.gameruntime.player.Context;

/** Stand-in of the app's age-signal module: it answers as AgeSignalScript tells it to. */
public final class AgeRatingNativeManager {
    private final Context context;

    public AgeRatingNativeManager(Context context) {
        AgeSignalScript.onConstructed(context);
        this.context = context;
    }

    public void requestAgeSignals(AgeRatingCallback callback) {
        AgeSignalScript.onRequest(callback);
    }

    public boolean isEligible() {
        return AgeSignalScript.onEligibilityCheck();
    }

    public String packageName() { return context.getPackageName(); }
}
